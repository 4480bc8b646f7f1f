// How a C++ program ends when an exception is not caught, one case per
// command-line word: out of main, from a destructor during unwinding,
// through a noexcept function; and an exception that passes through a C
// function compiled with -fexceptions (c_frame.c), running the C frame's
// cleanup, to be caught in main; and out of qsort's and bsearch's
// comparisons.  Each case prints where it got to on
// standard output; libstdc++'s terminate handler prints its two lines on
// standard error (terminate_test.sh checks both and the status).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

extern "C" int c_frame_call(void (*callback)(void));

namespace {

struct Loud {
    explicit Loud(const char *name)
        : name(name)
    { }
    ~Loud() noexcept(false)
    {
        std::printf("%s destroyed\n", name);
        std::fflush(stdout);  // abort() flushes nothing
        if (std::strcmp(name, "thrower") == 0)
            throw std::logic_error("from a destructor");
    }
    const char *name;
};

void throw_runtime_error() { throw std::runtime_error("through C"); }

// A comparison that gives up at a key it cannot order.
int compare_or_throw(const void *left, const void *right)
{
    const int a = *static_cast<const int *>(left), b = *static_cast<const int *>(right);
    if (a < 0 || b < 0)
        throw std::invalid_argument("negative key " + std::to_string(a < 0 ? a : b));
    return (a > b) - (a < b);
}

void unwind_through_thrower()
{
    Loud thrower("thrower");
    throw std::runtime_error("first");
}

// (What g++ warns of, on purpose.)
#pragma GCC diagnostic ignored "-Wterminate"
void violate() noexcept { throw std::overflow_error("out of a noexcept function"); }

}  // namespace

int main(int argc, char **argv)
{
    const char *which = argc > 1 ? argv[1] : "";
    std::fflush(stdout);
    if (std::strcmp(which, "main") == 0) {
        Loud local("local");
        throw std::runtime_error("out of main");
    }
    if (std::strcmp(which, "destructor") == 0) {
        try {
            unwind_through_thrower();
        } catch (...) {
            std::printf("not reached\n");
        }
    }
    if (std::strcmp(which, "noexcept") == 0)
        violate();
    if (std::strcmp(which, "c") == 0) {
        try {
            c_frame_call(throw_runtime_error);
        } catch (const std::runtime_error &error) {
            std::printf("caught %s\n", error.what());
        }
        return 0;
    }
    if (std::strcmp(which, "qsort") == 0) {
        // Enough keys for qsort's recursion and its insertion sort.
        int keys[40];
        for (int i = 0; i < 40; i++)
            keys[i] = (i * 17) % 40;
        keys[29] = -1;
        try {
            std::qsort(keys, 40, sizeof keys[0], compare_or_throw);
        } catch (const std::invalid_argument &error) {
            std::printf("qsort: caught %s\n", error.what());
        }
        for (int &key : keys)  // (the throw left them part sorted)
            if (key < 0)
                key = 29;
        std::qsort(keys, 40, sizeof keys[0], compare_or_throw);
        std::printf("sorted %d ... %d\n", keys[0], keys[39]);
        const int negative = -7;
        try {
            std::bsearch(&negative, keys, 40, sizeof keys[0], compare_or_throw);
        } catch (const std::invalid_argument &error) {
            std::printf("bsearch: caught %s\n", error.what());
        }
        return 0;
    }
    std::printf("unknown case\n");
    return 1;
}

// How a C++ program ends when an exception is not caught, one case per
// command-line word: out of main, from a destructor during unwinding,
// through a noexcept function; and an exception that passes through a C
// function compiled with -fexceptions (c_frame.c), running the C frame's
// cleanup, to be caught in main.  Each case prints where it got to on
// standard output; libstdc++'s terminate handler prints its two lines on
// standard error (terminate_test.sh checks both and the status).
#include <cstdio>
#include <cstring>
#include <stdexcept>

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
    std::printf("unknown case\n");
    return 1;
}

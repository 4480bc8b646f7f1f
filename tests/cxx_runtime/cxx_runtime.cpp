// The C++ start-up and shut-down, printed line by line: globals of two
// units constructed before main in priority and link order, a
// function-local static constructed once, a constexpr table, 32 atexit
// handlers, and everything destroyed or called at exit in the reverse
// order of registration - including a function-local static first used
// by a destructor during exit - and objects made with new and deleted.
// With CXX_RUNTIME_EXIT_FROM_A_NESTED_CALL, main leaves through exit(3)
// from a nested call instead of returning 0, so its automatic object is not
// destroyed.
#include "fixed_vector.h"
#include "tracked.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

constexpr unsigned ATEXIT_REGISTRATIONS = 32;  // the least C promises

constexpr fixed_vector<int, 8> first_primes()
{
    fixed_vector<int, 8> primes;
    for (int n = 2; primes.size() < 8; n++) {
        bool prime = true;
        for (int p : primes)
            prime = prime && n % p != 0;
        if (prime)
            primes.push_back(n);
    }
    return primes;
}
constexpr fixed_vector<int, 8> primes = first_primes();
static_assert(primes.size() == 8 && primes[7] == 19, "computed by the compiler");

tracked &function_local_static()
{
    static tracked object("function-local static");
    return object;
}

void use_late_static() { static tracked object("late function-local static (first used during exit)"); }

// A global whose destructor constructs a function-local static, whose own
// destructor is registered then and so runs next.
class uses_a_static_at_exit : public tracked {
public:
    uses_a_static_at_exit()
        : tracked("gamma (first unit)")
    { }
    ~uses_a_static_at_exit() { use_late_static(); }
};

tracked alpha("alpha (first unit)");
uses_a_static_at_exit gamma;

unsigned counted;

void count() { counted++; }

void report_count() { printf("atexit: %u counting handlers ran before the first registered\n", counted); }

void registered_last() { printf("atexit: the last registered runs first\n"); }

// Objects on the heap: a derived object deleted through its base's virtual
// destructor, with a member of its own, and an array of them.
class shape {
public:
    virtual ~shape() { printf("destroy shape\n"); }
    virtual int area() const = 0;
};

class square : public shape {
public:
    explicit square(int side)
        : label_("square on the heap")
        , side_(side)
    { }
    ~square() override { printf("destroy square of side %d\n", side_); }
    int area() const override { return side_ * side_; }

private:
    tracked label_;
    int side_;
};

void use_the_heap()
{
    shape *one = new square(3);
    printf("heap: area %d\n", one->area());
    delete one;
    int *squares = new int[100];
    for (int i = 0; i < 100; i++)
        squares[i] = i * i;
    printf("heap: squares[99] = %d\n", squares[99]);
    delete[] squares;
}

#ifdef CXX_RUNTIME_EXIT_FROM_A_NESTED_CALL
[[noreturn]] void leave(int status)
{
    printf("main: calls exit(%d) from a nested call\n", status);
    exit(status);
}
#endif

}  // namespace

int main()
{
    printf("main: begins\n");
    printf("construction log:");
    for (const char *name : construction_log)
        printf(" [%s]", name);
    printf("\n");

    function_local_static();
    function_local_static();

    printf("primes:");
    for (int p : primes)
        printf(" %d", p);
    printf("\n");

    unsigned registered = atexit(report_count) == 0 ? 1 : 0;
    while (registered < ATEXIT_REGISTRATIONS - 1 && atexit(count) == 0)
        registered++;
    if (atexit(registered_last) == 0)
        registered++;
    printf("atexit: %u registered\n", registered);

    use_the_heap();

    tracked automatic("main's automatic object");
#ifdef CXX_RUNTIME_EXIT_FROM_A_NESTED_CALL
    leave(3);
#else
    printf("main: returns 0\n");
    return 0;
#endif
}

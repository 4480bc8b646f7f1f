// The C++ case of fault_cases.c: an invalid opcode in a member function of
// a class in a namespace, named in the report without its parameters.
#include <stdint.h>

namespace shapes {

struct square {
    int side;
    __attribute__((noinline)) int scaled(int by) const;
};

int square::scaled(int by) const
{
    if (by > side)
        __asm__ volatile("ud2");
    return side * by;
}

}  // namespace shapes

extern "C" int run_a_member_function(int by)
{
    const shapes::square square = {1};
    return square.scaled(by);
}

// A call of a pure virtual function (from the abstract class's constructor,
// through a function the compiler cannot see into), or with
// VIRTUAL_CALL_DELETED of a deleted one (through the vtable by hand, since
// no well-formed call can reach it): the runtime reports it in one line
// after what was printed before, and exits with 1 without running the
// static destructors.
#include "tracked.h"

#include <stdio.h>

tracked global("global");

// At namespace scope: in an anonymous namespace the compiler would see
// every class derived from shape, and call square::corners directly.
#ifndef VIRTUAL_CALL_DELETED
class shape {
public:
    shape();
    virtual int corners() const = 0;
};

class square : public shape {
public:
    int corners() const override { return 4; }
};

__attribute__((noipa)) static void print_corners(const shape &s) { printf("corners: %d\n", s.corners()); }

shape::shape()
{
    printf("shape: constructing\n");
    print_corners(*this);  // the dynamic type is still shape
}
#else
class with_deleted {
public:
    virtual void kept();
    virtual void removed() = delete;
};

void with_deleted::kept() { }

__attribute__((noipa)) static void call_second_slot(with_deleted &object)
{
    using slot = void (*)(with_deleted *);
    slot *vtable = *reinterpret_cast<slot **>(&object);
    vtable[1](&object);
}
#endif

int main()
{
    printf("main: begins\n");
#ifndef VIRTUAL_CALL_DELETED
    square s;
    printf("corners: %d\n", s.corners());
#else
    with_deleted object;
    call_second_slot(object);
#endif
    printf("main: returns 0\n");
    return 0;
}

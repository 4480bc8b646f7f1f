// What g++ puts in a vtable in place of a pure virtual function (called
// only from a constructor or destructor of the abstract class, or through
// a dangling object) and of a deleted one: a one-line report on standard
// output, "NAME: pure virtual function called", after what the program had
// printed, then exit status 1.  The exit handlers do not run: the objects
// they would destroy are the ones in doubt.
#include "fatal_report.h"

#include <stdint.h>

namespace {

constexpr uint8_t EXIT_VIRTUAL_CALL_ERROR = 1;

}  // namespace

extern "C" {

void __cxa_pure_virtual(void) { fatal_report(": pure virtual function called\r\n", EXIT_VIRTUAL_CALL_ERROR); }

void __cxa_deleted_virtual(void)
{
    fatal_report(": deleted virtual function called\r\n", EXIT_VIRTUAL_CALL_ERROR);
}
}

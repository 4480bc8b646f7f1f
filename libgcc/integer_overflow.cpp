// What a -ftrapv program's checked arithmetic (libgcc2.c's __addvsi3,
// __mulvdi3, ...) does on an overflow: a one-line report on standard
// output, "NAME: integer overflow", after what the program had printed,
// then exit status 3, abort's.  The exit handlers do not run: the
// program's state is in doubt.
#include "fatal_report.h"

#include <stdint.h>

namespace {

constexpr uint8_t EXIT_ABORTED = 3;

}  // namespace

extern "C" __attribute__((noreturn)) void integer_overflow_report(void)
{
    fatal_report(": integer overflow\r\n", EXIT_ABORTED);
}

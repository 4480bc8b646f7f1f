// What a -ftrapv program's checked arithmetic (libgcc2.c's __addvsi3,
// __mulvdi3, ...) does on an overflow: a one-line report on standard
// output, "NAME: integer overflow", then exit status 3, abort's.  As abort,
// it flushes nothing and runs no exit handlers: the program's state is in
// doubt.  Straight to DOS through the system layer, which the compiler's
// helpers may call (the C library comes before them on the link).
#include "os_calls.h"

#include <platform/pc/dos.h>

#include <stdint.h>

extern "C" {
// From the name object each DOS link adds (platform/dos/program_name.asm);
// the length is an absolute symbol, its address its value.
extern const char program_name[];
extern const char program_name_length[];
}

namespace {

constexpr uint8_t EXIT_ABORTED = 3;
constexpr char message[] = ": integer overflow\r\n";

}  // namespace

extern "C" __attribute__((noreturn)) void integer_overflow_report(void)
{
    dos_write(DOS_STDOUT, program_name, uint16_t(reinterpret_cast<uintptr_t>(program_name_length)));
    dos_write(DOS_STDOUT, message, sizeof message - 1);
    dos_exit(EXIT_ABORTED);
}

// What g++ puts in a vtable in place of a pure virtual function (called
// only from a constructor or destructor of the abstract class, or through
// a dangling object) and of a deleted one: a one-line report on standard
// output, "NAME: pure virtual function called", after what the program had
// printed, then exit status 1.  The exit handlers do not run: the objects
// they would destroy are the ones in doubt.
#include "os_calls.h"
#include "stdout.h"

#include <platform/pc/dos.h>
#include <stdint.h>

extern "C" {
// From the name object each DOS link adds (platform/dos/program_name.asm);
// the length is an absolute symbol, its address its value.
extern const char program_name[];
extern const char program_name_length[];
}

namespace {

constexpr uint8_t EXIT_VIRTUAL_CALL_ERROR = 1;

template <uint16_t length> [[noreturn]] void report(const char (&message)[length])
{
    stdout_flush();
    dos_write(DOS_STDOUT, program_name, uint16_t(reinterpret_cast<uintptr_t>(program_name_length)));
    dos_write(DOS_STDOUT, message, length - 1);
    dos_exit(EXIT_VIRTUAL_CALL_ERROR);
}

}  // namespace

extern "C" {

void __cxa_pure_virtual(void) { report(": pure virtual function called\r\n"); }

void __cxa_deleted_virtual(void) { report(": deleted virtual function called\r\n"); }
}

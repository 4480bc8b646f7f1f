// fatal_report: the program's name and a message on standard output, after
// what the program had printed, then exit with the given status.
#include "fatal_report.h"

#include "os_calls.h"
#include "stdout.h"

#include <platform/pc/dos.h>

extern "C" {
// From the name object each DOS link adds (platform/dos/program_name.asm);
// the length is an absolute symbol, its address its value.
extern const char program_name[];
extern const char program_name_length[];

void fatal_report(const char *message, uint16_t length, uint8_t status)
{
    stdout_flush();
    dos_write(DOS_STDOUT, program_name, uint16_t(reinterpret_cast<uintptr_t>(program_name_length)));
    dos_write(DOS_STDOUT, message, length);
    dos_exit(status);
}
}

// The runtime's exit in a DPMI client: INT 21h 4Ch in protected mode,
// which is how a client ends under DPMI (the host then cleans up).  The
// file calls are dos_files.cpp's.
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/pc/dos.h>

extern "C" {

void dos_exit(uint8_t status)
{
    __asm__ volatile("int %[dos]" : : [dos] "i"(INT_DOS), "a"(uint32_t(dos_function(DOS_EXIT, status))));
    __builtin_unreachable();
}
}

// The runtime's exit in real mode: INT 21h 4Ch through the gateway, after
// DOS's INT 24h handler is back when the file calls (dos_files.cpp) put the
// program's in.  (The weak reference links the handler only with them.)
#include "critical_error.h"
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/hw.h>
#include <platform/pc/dos.h>

extern "C" void critical_errors_restore(void) __attribute__((weak));

extern "C" {

void dos_exit(uint8_t status)
{
    if (critical_errors_restore)
        critical_errors_restore();
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_EXIT, status);
    call_real_interrupt(INT_DOS, &regs);
    __builtin_unreachable();
}
}

// Installs and removes the INT 24h handler of critical_error.asm through
// INT 21h 35h and 25h, keeping the vector it replaced; the program's end
// puts it back (exit_steps.h), since a .COM ended by a fault is not DOS's
// to clean up.
#include "critical_error.h"
#include "exit_steps.h"

#include "int21_regs.h"

#include <platform/hw.h>
#include <platform/pc/dos.h>

extern "C" void critical_error_fail(void);  // critical_error.asm

namespace {

bool installed;
uint16_t previous_offset, previous_segment;
dos16::exit_step restore_at_exit = {critical_errors_restore, nullptr, false};

}  // namespace

extern "C" {

void critical_errors_fail(void)
{
    if (installed)
        return;
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_GET_VECTOR, INT_DOS_CRITICAL_ERROR);
    call_real_interrupt(INT_DOS, &regs);
    previous_offset = regs.bx;
    // The gateway gives back BX but not ES: the segment is read from the
    // vector table itself.
    previous_segment = peek16(uint32_t(INT_DOS_CRITICAL_ERROR) * 4 + 2);
    regs = {};
    regs.ax = dos_function(DOS_SET_VECTOR, INT_DOS_CRITICAL_ERROR);
    regs.dx = uint16_t(reinterpret_cast<uintptr_t>(&critical_error_fail));
    call_real_interrupt(INT_DOS, &regs);
    installed = true;
    dos16::run_at_exit(restore_at_exit);
}

void critical_errors_restore(void)
{
    if (!installed)
        return;
    installed = false;
    __asm__ volatile("pushw %%ds\n\t"
                     "movw %w[segment], %%ds\n\t"
                     "int %[dos]\n\t"
                     "popw %%ds"
                     :
                     : [segment] "r"(previous_segment),
                       "a"(dos_function(DOS_SET_VECTOR, INT_DOS_CRITICAL_ERROR)),
                       "d"(previous_offset), [dos] "i"(INT_DOS)
                     : "memory");
}
}

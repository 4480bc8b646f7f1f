// The runtime's DOS calls in real mode that differ from a DPMI client's:
// INT 21h through the gateway.  The program's data lies in DS, so a buffer's
// offset is its near address.  The exit puts back the vectors the program
// took that DOS does not restore (it restores INT 22h-24h from the PSP):
// IRQ 1's when the keyboard is still in (an end by _Exit, abort or a
// fault), INT 00h's and 23h's when signal() took them, and INT 24h's when
// the file calls (dos_files.cpp) put the program's in; the weak references
// link each only with what takes it.
#include "critical_error.h"
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/hw.h>
#include <platform/pc/dos.h>

extern "C" {
void critical_errors_restore(void) __attribute__((weak));
void keyboard_irq_unhook(void) __attribute__((weak));
void dos16_signal_vectors_restore(void) __attribute__((weak));
}

extern "C" {

int32_t dos_write(uint16_t handle, const void *bytes, uint16_t length)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_WRITE);
    regs.bx = handle;
    regs.cx = length;
    regs.dx = uint16_t(reinterpret_cast<uintptr_t>(bytes));
    call_real_interrupt(INT_DOS, &regs);
    return regs.carry ? -1 : int32_t(regs.ax);
}

void dos_exit(uint8_t status)
{
    if (keyboard_irq_unhook)
        keyboard_irq_unhook();
    if (dos16_signal_vectors_restore)
        dos16_signal_vectors_restore();
    if (critical_errors_restore)
        critical_errors_restore();
    // In real mode the program is DOS's caller itself: no gateway needed.
    __asm__ volatile("int %[dos]" : : [dos] "i"(INT_DOS), "a"(dos_function(DOS_EXIT, status)));
    __builtin_unreachable();
}
}

extern "C" uint16_t dos_data_segment(void)
{
    uint16_t segment;
    __asm__("movw %%ds, %0" : "=r"(segment));
    return segment;
}

// KEYBRK.COM: Ctrl-Break with the keyboard installed (dos16).  The program's
// own INT 23h handler (break_exit, status 3) is in place first, as DOS's
// handling would be; then INT 23h, which DOS raises on Ctrl-Break, reaches
// the library's entry, which removes the keyboard and goes on to that
// handler.  The session checks the status and that the vectors are as they
// were (DOS puts INT 23h back from the PSP itself).
#include <gfx/gfx.h>
#include <stdio.h>

#include "inject.h"

int main()
{
    const uint32_t own = uint32_t(uintptr_t(break_exit));
    uint16_t cs;
    __asm__("movw %%cs, %0" : "=r"(cs));
    poke32(INT_DOS_CTRL_C * IVT_ENTRY_BYTES, uint32_t(cs) << 16 | own);
    if (keyboard_install() != 0)
        return 1;
    interrupt_regs regs = {};
    call_real_interrupt(INT_DOS_CTRL_C, &regs);
    printf("not reached: INT 23h returned\n");
    return 2;
}

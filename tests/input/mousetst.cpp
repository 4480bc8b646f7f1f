// MOUSETST: mouse_poll on the machine itself (MOUSETST.COM, MOUSETST.EXE):
// after it, mouse_buttons, mouse_x and mouse_y are what function 0003h
// reports (DOSBox's driver, headless, with no button down).  One line per
// check; the exit status is the number of failures.
#include <gfx/gfx.h>
#include <stdio.h>

#include "../dos/check.h"

int main()
{
    mouse_init();
    check(mouse_status == MOUSE_DRIVER_FOUND, "a mouse driver answers");
    mouse_buttons = 0xFFFF;
    mouse_poll();
    interrupt_regs regs = {};
    regs.ax = MOUSE_READ;
    call_real_interrupt(INT_MOUSE, &regs);
    check(mouse_buttons == regs.bx, "mouse_buttons is function 0003h's BX");
    check(mouse_x == regs.cx && mouse_y == regs.dx, "beside the position it reports");
    printf("# buttons %04X at %u, %u\n", unsigned(mouse_buttons), unsigned(mouse_x), unsigned(mouse_y));
    return checks_done();
}

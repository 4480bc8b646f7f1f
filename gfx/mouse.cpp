// A thin layer over an INT 33h mouse driver: one driver call per
// operation, results left in the mouse globals (the buttons among them).
#include "gfx.h"

extern "C" {

int16_t mouse_status;
uint16_t mouse_x;
uint16_t mouse_y;
uint8_t mouse_flags[3];
uint16_t mouse_buttons;

namespace {

interrupt_regs mouse_call(uint16_t function)
{
    interrupt_regs regs = {};
    regs.ax = function;
    call_real_interrupt(INT_MOUSE, &regs);
    return regs;
}

}  // namespace

void mouse_init(void)
{
    interrupt_regs regs = mouse_call(MOUSE_RESET);
    mouse_status = regs.ax == MOUSE_PRESENT ? MOUSE_DRIVER_FOUND : 0;
}

void mouse_show(void) { mouse_call(MOUSE_SHOW); }
void mouse_hide(void) { mouse_call(MOUSE_HIDE); }

void mouse_poll(void)
{
    interrupt_regs regs = mouse_call(MOUSE_READ);
    mouse_x = regs.cx;
    mouse_y = regs.dx;
    mouse_buttons = regs.bx;
    for (uint16_t i = 0; i < sizeof mouse_flags; i++)
        mouse_flags[i] = 1;
}
}

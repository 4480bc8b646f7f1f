// keyboard_irq.h in real mode: IRQ 1 through irq_hook.h, and vector 23h
// pointed at keyboard_irq.asm's entry in the interrupt vector table
// itself, with interrupts off, and put back the same way (INT 21h 25h
// would want DS:DX, which the gateway does not set).  While the handler
// owns IRQ 1 not even Ctrl-Alt-Del reaches the BIOS; irq_hook catches the
// CPU faults from then on (cpu_faults.h): they end the program with a
// report instead of looping in the BIOS's handler.
#include "exit_steps.h"
#include "vector_table.h"

#include <platform/hw.h>
#include <platform/irq_hook.h>
#include <platform/keyboard_irq.h>
#include <platform/pc/dos.h>

extern "C" {
void dos16_ctrl_break_entry();
extern keyboard_irq_function dos16_ctrl_break_function;
extern uint32_t dos16_old_ctrl_break;
}

using dos16::entry;
using dos16::vector_address;

namespace {

constexpr uint8_t keyboard_line = 1;

bool hooked;
dos16::exit_step unhook_at_exit = {keyboard_irq_unhook, nullptr, false};
keyboard_irq_function on_keyboard_irq;
keyboard_irq_function on_ctrl_break;

// The keyboard's function reads the byte and acknowledges the PIC itself.
int keyboard_irq() { return on_keyboard_irq(), IRQ_DONE; }

// Ctrl-Break goes on to DOS's handler, which ends the program itself: what
// the end undoes is done first, the keyboard's own removal among it.
void ctrl_break()
{
    on_ctrl_break();
    dos16::run_exit_steps();
}

}  // namespace

extern "C" {

uint32_t keyboard_irq_disable(void) { return irq_disable(); }

void keyboard_irq_restore(uint32_t state) { irq_restore(state); }

int keyboard_irq_hook(keyboard_irq_function on_irq, keyboard_irq_function on_break)
{
    if (hooked)
        return 0;
    on_keyboard_irq = on_irq;
    on_ctrl_break = on_break;
    dos16_ctrl_break_function = ctrl_break;
    if (irq_hook(keyboard_line, keyboard_irq) != 0)
        return -1;
    const uint32_t interrupts = irq_disable();
    dos16_old_ctrl_break = peek32(vector_address(INT_DOS_CTRL_C));
    poke32(vector_address(INT_DOS_CTRL_C), entry(dos16_ctrl_break_entry));
    irq_restore(interrupts);
    hooked = true;
    dos16::run_at_exit(unhook_at_exit);
    return 0;
}

void keyboard_irq_unhook(void)
{
    if (!hooked)
        return;
    const uint32_t interrupts = irq_disable();
    irq_unhook(keyboard_line);
    poke32(vector_address(INT_DOS_CTRL_C), dos16_old_ctrl_break);
    irq_restore(interrupts);
    hooked = false;
}

int keyboard_irq_real_mode_byte(void) { return -1; }
}

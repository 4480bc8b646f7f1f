// keyboard_irq.h in real mode: vectors 09h and 23h pointed at the entries
// of keyboard_irq.asm in the interrupt vector table itself, with
// interrupts off, and put back the same way (INT 21h 25h would want DS:DX,
// which the gateway does not set).  While the handler owns IRQ 1 not even
// Ctrl-Alt-Del reaches the BIOS, so the CPU faults are caught from then on
// (cpu_faults.h): they end the program with a report instead of looping in
// the BIOS's handler.
#include "cpu_faults.h"
#include "exit_steps.h"
#include "vector_table.h"

#include <platform/hw.h>
#include <platform/keyboard_irq.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>
#include <platform/pc/keyboard.h>

extern "C" {
void dos16_keyboard_irq_entry();
void dos16_ctrl_break_entry();
extern keyboard_irq_function dos16_keyboard_irq_function;
extern keyboard_irq_function dos16_ctrl_break_function;
extern uint32_t dos16_old_ctrl_break;
}

using dos16::code_segment;
using dos16::entry;
using dos16::vector_address;

namespace {

bool hooked;
uint32_t old_keyboard_irq;
dos16::exit_step unhook_at_exit = {keyboard_irq_unhook, nullptr, false};
keyboard_irq_function on_ctrl_break;

// Ctrl-Break goes on to DOS's handler, which ends the program itself: what
// the end undoes is done first, the keyboard's own removal among it.
void ctrl_break()
{
    on_ctrl_break();
    dos16::run_exit_steps();
}

}  // namespace

extern "C" {

uint32_t keyboard_irq_disable(void)
{
    uint16_t flags;
    __asm__ volatile("pushfw\n\t"
                     "popw %0\n\t"
                     "cli"
                     : "=r"(flags)
                     :
                     : "memory");
    return flags;
}

void keyboard_irq_restore(uint32_t state)
{
    if (state & FLAG_INTERRUPT)
        __asm__ volatile("sti" : : : "memory");
}

int keyboard_irq_hook(keyboard_irq_function on_irq, keyboard_irq_function on_break)
{
    if (hooked)
        return 0;
    dos16_keyboard_irq_function = on_irq;
    on_ctrl_break = on_break;
    dos16_ctrl_break_function = ctrl_break;
    const uint32_t interrupts = keyboard_irq_disable();
    old_keyboard_irq = peek32(vector_address(INT_KEYBOARD_IRQ));
    dos16_old_ctrl_break = peek32(vector_address(INT_DOS_CTRL_C));
    poke32(vector_address(INT_KEYBOARD_IRQ), entry(dos16_keyboard_irq_entry));
    poke32(vector_address(INT_DOS_CTRL_C), entry(dos16_ctrl_break_entry));
    keyboard_irq_restore(interrupts);
    hooked = true;
    dos16::run_at_exit(unhook_at_exit);
    dos16_catch_cpu_faults();
    return 0;
}

void keyboard_irq_unhook(void)
{
    if (!hooked)
        return;
    const uint32_t interrupts = keyboard_irq_disable();
    poke32(vector_address(INT_KEYBOARD_IRQ), old_keyboard_irq);
    poke32(vector_address(INT_DOS_CTRL_C), dos16_old_ctrl_break);
    keyboard_irq_restore(interrupts);
    hooked = false;
}

int keyboard_irq_real_mode_byte(void) { return -1; }
}

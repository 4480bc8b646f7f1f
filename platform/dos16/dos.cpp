// The runtime's DOS calls in real mode that differ from a DPMI client's:
// INT 21h through the gateway.  The program's data lies in DS, so a buffer's
// offset is its near address.  The exit runs the steps the binding listed
// (exit_steps.h): IRQ 1's vector when the keyboard is still in (an end by
// _Exit, abort or a fault), the CPU faults' and INT 23h's when they were
// taken, INT 24h's when the file calls put the program's in, and the heap's
// check that the stack stayed out of it.
#include "exit_steps.h"
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/hw.h>
#include <platform/pc/dos.h>

namespace {

dos16::exit_step *exit_steps;  // last listed first

}  // namespace

void dos16::run_at_exit(exit_step &step)
{
    if (step.listed)
        return;
    step.listed = true;
    step.next = exit_steps;
    exit_steps = &step;
}

void dos16::run_exit_steps()
{
    while (exit_step *step = exit_steps) {
        exit_steps = step->next;
        step->listed = false;  // listed again if its part is taken again
        step->run();
    }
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
    dos16::run_exit_steps();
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

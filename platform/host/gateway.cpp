// The real-mode interrupt gateway of the simulated PC.  The 32-bit model
// goes through a simulated DPMI host (function 0300h, with SS:SP of 0
// meaning the host's own stack); the 16-bit model issues the interrupt
// directly and reports carry and flags in its block.
#include "machine.h"

extern "C" {

#if PLATFORM_16BIT

uint16_t call_real_interrupt(uint16_t vector, interrupt_regs *regs)
{
    interrupt_regs before = *regs;
    sim::cpu_regs r{regs->ax, regs->bx, regs->cx, regs->dx, regs->si, regs->di, 0};
    sim::run_interrupt(uint8_t(vector), r);
    regs->ax = r.ax;
    regs->bx = r.bx;
    regs->cx = r.cx;
    regs->dx = r.dx;
    regs->si = r.si;
    regs->di = r.di;
    regs->carry = (r.flags & FLAG_CARRY) ? 1 : 0;
    regs->flags = r.flags;
    sim::record(sim::event{sim::op::interrupt, 0, vector, 0, 0, false, before, *regs});
    return regs->ax;
}

#else

uint16_t dpmi_last_error;

namespace {

uint32_t with_low_word(uint32_t reg, uint16_t value) { return (reg & 0xFFFF0000u) | value; }

// INT 31h AX=0300h: BL = vector, CX = words to copy, ES:EDI = block.
// Returns false (carry) with the error code when the host refuses.
bool dpmi_simulate_interrupt(uint8_t vector, uint16_t copy_words, interrupt_regs *regs, uint16_t &error)
{
    if (sim::state.dpmi_refuses) {
        error = sim::state.dpmi_error;
        return false;
    }
    if (copy_words != 0)
        sim::fault("DPMI 0300h: copying %u stack words is not simulated", copy_words);
    sim::cpu_regs r{regs->ax, regs->bx, regs->cx, regs->dx, regs->si, regs->di, regs->flags};
    sim::run_interrupt(vector, r);
    regs->eax = with_low_word(regs->eax, r.ax);
    regs->ebx = with_low_word(regs->ebx, r.bx);
    regs->ecx = with_low_word(regs->ecx, r.cx);
    regs->edx = with_low_word(regs->edx, r.dx);
    regs->esi = with_low_word(regs->esi, r.si);
    regs->edi = with_low_word(regs->edi, r.di);
    regs->flags = r.flags;
    return true;
}

}  // namespace

int call_real_interrupt(uint32_t vector, interrupt_regs *regs)
{
    regs->flags = 0;
    regs->sp = 0;
    regs->ss = 0;
    interrupt_regs before = *regs;
    uint16_t error = 0;
    bool done = dpmi_simulate_interrupt(uint8_t(vector), 0, regs, error);
    sim::record(sim::event{sim::op::interrupt, 0, vector, 0, 0, !done, before, *regs});
    if (!done) {
        dpmi_last_error = error;
        return -1;
    }
    return 0;
}

#endif
}

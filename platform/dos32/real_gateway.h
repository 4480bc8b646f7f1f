// DPMI 0300h itself, the body of both call_real_interrupts: hw.cpp's, and
// ctrl_c.cpp's, which takes its place in a program that catches SIGINT.
#ifndef PLATFORM_DOS32_REAL_GATEWAY_H
#define PLATFORM_DOS32_REAL_GATEWAY_H

#include <platform/hw.h>
#include <platform/pc/dpmi.h>

#include <stdint.h>

// BL = vector, BH = 0, CX = 0 stack words, ES:EDI = the block (ES is the
// program's data selector, as DS).  Carry set: the host refused, AX = why.
inline int simulate_real_interrupt(uint32_t vector, interrupt_regs *regs)
{
    regs->flags = 0;
    regs->sp = 0;
    regs->ss = 0;
    uint32_t eax = DPMI_SIMULATE_INTERRUPT;
    uint8_t refused;
    __asm__ volatile("int %[dpmi]\n\t"
                     "setc %[refused]"
                     : "+a"(eax), [refused] "=qm"(refused)
                     : [dpmi] "i"(INT_DPMI), "b"(vector & 0xFFu), "c"(0), "D"(regs)
                     : "memory", "cc");
    if (refused) {
        dpmi_last_error = uint16_t(eax);
        return -1;
    }
    return 0;
}

#endif

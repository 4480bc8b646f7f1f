// The hardware access layer under DPMI: the window register, port I/O and
// the real-mode interrupt gateway (function 0300h), and the variables the
// start-up fills from the loader's registers (startup.h).
#include <platform/hw.h>
#include <platform/pc/dpmi.h>

#include "startup.h"

extern "C" {

uint16_t video_selector;
uint16_t dpmi_last_error;
uint16_t dos32_image_segment;
uint16_t dos32_psp_selector;

void select_window(void) { __asm__ volatile("movw %0, %%fs" : : "rm"(video_selector) : "memory"); }

void port_out8(uint16_t port, uint8_t value)
{
    __asm__ volatile("outb %b1, %w0" : : "Nd"(port), "a"(value) : "memory");
}

uint8_t port_in8(uint16_t port)
{
    uint8_t value;
    __asm__ volatile("inb %w1, %b0" : "=a"(value) : "Nd"(port) : "memory");
    return value;
}

// BL = vector, BH = 0, CX = 0 stack words, ES:EDI = the block (ES is the
// program's data selector, as DS).  Carry set: the host refused, AX = why.
int call_real_interrupt(uint32_t vector, interrupt_regs *regs)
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
}

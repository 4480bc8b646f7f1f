// The hardware access layer under DPMI: the window register, port I/O and
// the real-mode interrupt gateway (function 0300h), and the variables the
// start-up fills from the loader's registers (startup.h).
#include <platform/hw.h>
#include <platform/pc/dpmi.h>

#include "real_gateway.h"
#include "startup.h"

extern "C" {

uint16_t video_selector;
uint16_t dpmi_last_error;
uint16_t dos32_image_segment;
uint16_t dos32_psp_selector;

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

// Weak: a program that catches SIGINT links ctrl_c.cpp's instead, which
// looks for a Ctrl-C after each call.  This object is in every link (the
// start-up fills its variables) and comes first in the binding, so the
// linker meets this definition before the other.
__attribute__((weak)) int call_real_interrupt(uint32_t vector, interrupt_regs *regs)
{
    return simulate_real_interrupt(vector, regs);
}
}

// Real-mode binding: I/O ports and the (absent) window.
#include <platform/hw.h>

extern "C" {

// In real mode every segment is reachable by loading it, and each window
// access loads its own: nothing to select.
void select_window(void) { }

void port_out8(uint16_t port, uint8_t value) { __asm__ volatile("outb %b0, %w1" : : "a"(value), "Nd"(port)); }

uint8_t port_in8(uint16_t port)
{
    uint8_t value;
    __asm__ volatile("inb %w1, %b0" : "=a"(value) : "Nd"(port));
    return value;
}
}

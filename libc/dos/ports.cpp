// inp, outp, inpw, outpw, inportb and outportb (<dos.h>): one IN or OUT
// each; the byte-wide ones are the binding's port_in8 and port_out8.
#include <dos.h>
#include <platform/hw.h>

extern "C" {

int inp(unsigned port) _LIBC_NOTHROW { return port_in8(uint16_t(port)); }

int outp(unsigned port, int value) _LIBC_NOTHROW
{
    port_out8(uint16_t(port), uint8_t(value));
    return value;
}

unsigned inpw(unsigned port) _LIBC_NOTHROW
{
    uint16_t value;
    __asm__ volatile("inw %w1, %w0" : "=a"(value) : "Nd"(uint16_t(port)));
    return value;
}

unsigned outpw(unsigned port, unsigned value) _LIBC_NOTHROW
{
    __asm__ volatile("outw %w0, %w1" : : "a"(uint16_t(value)), "Nd"(uint16_t(port)));
    return value;
}

unsigned char inportb(unsigned port) _LIBC_NOTHROW { return port_in8(uint16_t(port)); }

void outportb(unsigned port, unsigned char value) _LIBC_NOTHROW { port_out8(uint16_t(port), value); }
}

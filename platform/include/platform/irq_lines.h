// What every binding of irq_hook.h does at the PICs: a line's vector, its
// mask bits taken off (the cascade's too for a slave's line) and put back
// as they were, and the end of interrupt.  Through port_out8/port_in8, so
// that the simulated PC sees the same writes.
#ifndef PLATFORM_IRQ_LINES_H
#define PLATFORM_IRQ_LINES_H

#include <platform/hw.h>
#include <platform/pc/pic.h>

#include <stdint.h>

namespace irq_lines {

constexpr uint8_t cascade_line = 2;

constexpr uint8_t vector_of(uint8_t irq)
{
    return irq < PIC_LINES ? uint8_t(PIC1_VECTOR_BASE + irq) : uint8_t(PIC2_VECTOR_BASE + irq - PIC_LINES);
}

// The masks' bits the line needs clear (bit n: IRQ n), as they stood.
inline uint16_t masks() { return uint16_t(port_in8(PIC1_DATA) | port_in8(PIC2_DATA) << 8); }

inline uint16_t bits_of(uint8_t irq)
{
    return irq < PIC_LINES ? uint16_t(1u << irq) : uint16_t(1u << irq | 1u << cascade_line);
}

// Unmasks the line; returns its bits as they were, for put_back.
inline uint16_t unmask(uint8_t irq)
{
    const uint16_t before = masks(), bits = bits_of(irq);
    const uint16_t after = uint16_t(before & ~bits);
    if (after != before) {
        port_out8(PIC1_DATA, uint8_t(after));
        port_out8(PIC2_DATA, uint8_t(after >> 8));
    }
    return uint16_t(before & bits);
}

// The line's bits set back to `was`, unless another hooked line
// (`keep`: their bits) still needs the cascade.
inline void put_back(uint8_t irq, uint16_t was, uint16_t keep)
{
    const uint16_t bits = uint16_t(bits_of(irq) & ~keep);
    const uint16_t before = masks();
    const uint16_t after = uint16_t((before & ~bits) | (was & bits));
    if (after != before) {
        port_out8(PIC1_DATA, uint8_t(after));
        port_out8(PIC2_DATA, uint8_t(after >> 8));
    }
}

inline void end_of_interrupt(uint8_t irq)
{
    if (irq >= PIC_LINES)
        port_out8(PIC2_COMMAND, PIC_EOI);
    port_out8(PIC1_COMMAND, PIC_EOI);
}

}  // namespace irq_lines

#endif

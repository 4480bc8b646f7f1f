// The simulated PC's PICs as irq_hook.h sees them, and its binding: a
// request latched on the rising edge of a device's line (the card's, in
// sound_state) and for each PIT period's end (IRQ 0), taken while the
// line is unmasked, not in service and interrupts are enabled, and handed
// to the program's function; in service until an end of interrupt at its
// PIC (or, when the function chains, the BIOS's handler, which ends it).
// Requests are looked at after every port access, when interrupts are
// enabled again and while the machine idles, which is when the program
// could have been interrupted on the machine.  DMA buffers come from a
// region of the simulated memory; the end writes run at sim::end_program.
#include "machine.h"

#include <platform/dma_buffer.h>
#include <platform/irq_hook.h>
#include <platform/irq_lines.h>

namespace sim {

namespace {

constexpr uint32_t default_dma_area = 0x20000;  // above a .COM's segment, below the video memory
constexpr uint32_t dma_area_end = LINEAR_GRAPHICS_SEGMENT;

struct pic_state {
    irq_function functions[IRQ_LINES];
    uint16_t old_bits[IRQ_LINES];
    uint16_t hooked;
    uint16_t requests, in_service;
    uint16_t last_levels;
    uint64_t timer_periods;  // IRQ 0s owed
    uint32_t delivered[IRQ_LINES];
    bool interrupts_off;
    bool serving;
    uint32_t dma_next;
    std::vector<irq_end_write> end_writes;
};

pic_state pic;

uint16_t masked() { return uint16_t(state.sound.pic_masks[0] | state.sound.pic_masks[1] << 8); }

// Priority: 0, 1, then the slave's 8-15 on the cascade, then 3-7.
constexpr uint8_t priority_order[] = {0, 1, 8, 9, 10, 11, 12, 13, 14, 15, 3, 4, 5, 6, 7};

void take(uint8_t irq)
{
    pic.requests = uint16_t(pic.requests & ~(1u << irq));
    pic.in_service = uint16_t(pic.in_service | 1u << irq);
    pic.delivered[irq]++;
    pic.interrupts_off = true;
    const int answer = pic.functions[irq]();
    pic.interrupts_off = false;
    if (answer == IRQ_CHAIN)
        pic.in_service = uint16_t(pic.in_service & ~(1u << irq));  // the BIOS's handler ends it
}

// The lowest set bit of `bits` that is the highest in priority.
int highest(uint16_t bits)
{
    for (uint8_t irq : priority_order)
        if (bits >> irq & 1)
            return irq;
    return -1;
}

}  // namespace

void irq_reset()
{
    pic = pic_state{};
    pic.dma_next = default_dma_area;
}

void timer_periods_ended(uint64_t periods)
{
    if (pic.hooked & 1)
        pic.timer_periods += periods;
}

bool irqs_hooked() { return pic.hooked != 0; }

void service_irqs()
{
    if (pic.hooked == 0 || pic.serving || pic.interrupts_off)
        return;
    pic.serving = true;
    dsp_catch_up();
    for (;;) {
        const uint16_t levels = state.sound.irq_lines;
        pic.requests = uint16_t(pic.requests | (levels & ~pic.last_levels));
        pic.last_levels = levels;
        if (pic.timer_periods > 0 && !(pic.requests & 1)) {
            pic.timer_periods--;
            pic.requests |= 1;
        }
        // Lines nobody hooked go to the BIOS, which ends them at once.
        pic.requests &= pic.hooked;
        const int irq = highest(uint16_t(pic.requests & ~masked()));
        if (irq < 0 || (pic.in_service >> irq & 1))
            break;
        const int busy = highest(pic.in_service);
        if (busy >= 0 && busy != irq && highest(uint16_t(1u << busy | 1u << irq)) == busy)
            break;  // a line of higher priority is still in service
        take(uint8_t(irq));
    }
    pic.serving = false;
}

void pic_end_of_interrupt(uint8_t controller)
{
    const uint16_t lines = controller == 0 ? uint16_t(0x00FF) : uint16_t(0xFF00);
    const int irq = highest(uint16_t(pic.in_service & lines));
    if (irq >= 0)
        pic.in_service = uint16_t(pic.in_service & ~(1u << irq));
}

bool irq_hooked(uint8_t irq) { return irq < IRQ_LINES && (pic.hooked >> irq & 1); }
uint32_t irqs_delivered(uint8_t irq) { return irq < IRQ_LINES ? pic.delivered[irq] : 0; }
bool irq_in_service(uint8_t irq) { return irq < IRQ_LINES && (pic.in_service >> irq & 1); }

void set_dma_area(uint32_t linear) { pic.dma_next = linear; }

void end_program()
{
    const std::vector<irq_end_write> writes = pic.end_writes;
    pic.end_writes.clear();
    for (const irq_end_write &w : writes) {
        port_out8(w.port, w.value);
        for (uint8_t i = 0; i < w.settle; i++)
            port_in8(0x80);
    }
    for (uint8_t irq = 0; irq < IRQ_LINES; irq++)
        irq_unhook(irq);
}

size_t end_writes_listed() { return pic.end_writes.size(); }

}  // namespace sim

extern "C" {

int irq_hook(uint8_t irq, irq_function function)
{
    if (irq >= IRQ_LINES || !function || sim::irq_hooked(irq))
        return -1;
#if !PLATFORM_16BIT
    if (sim::state.dpmi_refuses)
        return -1;  // 0205h refused like every other DPMI call
#endif
    sim::pic.functions[irq] = function;
    sim::pic.old_bits[irq] = irq_lines::unmask(irq);
    sim::pic.hooked = uint16_t(sim::pic.hooked | 1u << irq);
    sim::pic.requests = uint16_t(sim::pic.requests & ~(1u << irq));
    sim::pic.last_levels = uint16_t(sim::pic.last_levels | (sim::state.sound.irq_lines & 1u << irq));
    return 0;
}

void irq_unhook(uint8_t irq)
{
    if (!sim::irq_hooked(irq))
        return;
    sim::pic.hooked = uint16_t(sim::pic.hooked & ~(1u << irq));
    sim::pic.functions[irq] = nullptr;
    uint16_t keep = 0;
    for (uint8_t other = 0; other < IRQ_LINES; other++)
        if (sim::irq_hooked(other))
            keep = uint16_t(keep | irq_lines::bits_of(other));
    irq_lines::put_back(irq, sim::pic.old_bits[irq], keep);
    if (irq == 0)
        sim::pic.timer_periods = 0;
}

void irq_end(uint8_t irq) { irq_lines::end_of_interrupt(irq); }

uint32_t irq_disable(void)
{
    const uint32_t was_on = sim::pic.interrupts_off ? 0 : 1;
    sim::pic.interrupts_off = true;
    return was_on;
}

void irq_restore(uint32_t state)
{
    if (state) {
        sim::pic.interrupts_off = false;
        sim::service_irqs();
    }
}

int irq_end_writes(const irq_end_write *writes, uint8_t count)
{
    if (count > IRQ_END_WRITES)
        return -1;
    sim::pic.end_writes.assign(writes, writes + count);
    return 0;
}

int dma_buffer_alloc(uint32_t bytes, dma_buffer *out)
{
    if (bytes == 0 || bytes > DMA_BUFFER_MOST)
        return -1;
    const uint32_t block = sim::pic.dma_next;
    if (block + 2 * bytes > sim::dma_area_end)
        return -1;
    sim::pic.dma_next += 2 * bytes;
    const uint32_t linear = dma_buffer_place(block, bytes);
#if PLATFORM_16BIT
    const uint32_t address = (linear >> 4) << 16 | (linear & 0xF);
#else
    const uint32_t address = linear;
#endif
    *out = dma_buffer{address, linear, bytes, block};
    return 0;
}

// The region is taken from the bottom; the last buffer given back frees
// its space, so that a program that starts and stops again stays put.
void dma_buffer_free(dma_buffer *buffer)
{
    if (buffer->bytes == 0)
        return;
    if (buffer->block + 2 * buffer->bytes == sim::pic.dma_next)
        sim::pic.dma_next = buffer->block;
    buffer->bytes = 0;
}
}

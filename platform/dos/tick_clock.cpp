// The tick clock: PIT channel 0 in mode 2 with the longest period, read
// together with the BIOS tick count through the window (platform/tick_counter.h).
#include <platform/clock.h>
#include <platform/hw.h>
#include <platform/pc/bios.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>
#include <platform/pc/pit.h>

#include <platform/tick_counter.h>

namespace {

constexpr uint32_t bda_linear = uint32_t(BDA_SEGMENT) << PARAGRAPH_SHIFT;
constexpr uint32_t tick_count_address = bda_linear + BDA_TICK_COUNT_OFFSET;
constexpr uint32_t midnight_flag_address = bda_linear + BDA_MIDNIGHT_FLAG_OFFSET;

bool started;
tick_counter counter;

// The tick count, the midnight flag and the latched count, from one period:
// read again whenever the tick count moved while they were read (IRQ 0 came
// in between, so the count may belong to either period).
timer_reading read_timer()
{
    timer_reading r;
    uint32_t before;
    do {
        before = peek32(tick_count_address);
        r.midnight = peek8(midnight_flag_address);
        port_out8(PIT_CONTROL, PIT_LATCH_CH0);
        const uint8_t low = port_in8(PIT_CHANNEL0);
        const uint8_t high = port_in8(PIT_CHANNEL0);
        r.count = uint16_t(low | (high << 8));
        r.ticks = peek32(tick_count_address);
    } while (r.ticks != before);
    return r;
}

}  // namespace

// The control word drives OUT high.  Where the previous program left it
// low (mode 3's second half period, mode 2's last clock), that edge is an
// IRQ 0 of its own: a BIOS tick that ends no period of the new count.  It
// must be in the tick count before the first reading: with interrupts off
// here it is taken at the STI, where DOSBox, with them on, took it some
// 1,000 clocks later, after the first reading, and the clock counted one
// tick too many from then on.
extern "C" void clock_set_timer(void)
{
    uint32_t flags;
    __asm__ volatile("pushfl\n\t"
                     "popl %0\n\t"
                     "cli"
                     : "=r"(flags)
                     :
                     : "memory");
    port_out8(PIT_CONTROL, PIT_CH0_LOHI_MODE2);
    port_out8(PIT_CHANNEL0, uint8_t(PIT_MAX_RELOAD));
    port_out8(PIT_CHANNEL0, uint8_t(PIT_MAX_RELOAD >> 8));
    if (flags & FLAG_INTERRUPT)
        __asm__ volatile("sti" : : : "memory");
}

extern "C" int64_t tick_clock(void)
{
    if (!started) {
        clock_set_timer();
        counter.start(read_timer());
        started = true;
        return 0;
    }
    return counter.elapsed(read_timer());
}

// timer_ms and wait_ms: the BIOS tick count, its midnight flag and PIT
// channel 0 read together (as the 32-bit build's tick clock reads them)
// and counted on by tick_counter, then turned into milliseconds.
#include "timer.h"
#include "gfx.h"
#include "model.h"

#include <platform/clock.h>
#include <platform/tick_counter.h>

namespace {

bool started;
tick_counter counter;

// The tick count, the midnight flag and the latched count, from one period:
// read again whenever the tick count moved while they were read (IRQ 0 came
// in between, so the count may belong to either period).
timer_reading read_timer()
{
    const uint32_t ticks = gfx::bios_data_address(BDA_TICK_COUNT_OFFSET);
    timer_reading r;
    uint32_t before;
    do {
        before = peek32(ticks);
        r.midnight = peek8(gfx::bios_data_address(BDA_MIDNIGHT_FLAG_OFFSET));
        port_out8(PIT_CONTROL, PIT_LATCH_CH0);
        const uint8_t low = port_in8(PIT_CHANNEL0);
        const uint8_t high = port_in8(PIT_CHANNEL0);
        r.count = uint16_t(low | high << 8);
        r.ticks = peek32(ticks);
    } while (r.ticks != before);
    return r;
}

// Input clocks to milliseconds, clocks * 1000 / CLOCK_TICKS_PER_SECOND, in
// 32-bit divisions (the DOS builds have no 64-bit one): with both reduced by
// their common factor the divisor fits 16 bits, so the dividend goes down
// in 16-bit digits.  The quotient keeps its low 32 bits.
constexpr uint32_t ms_numerator = 50;
constexpr uint32_t ms_divisor = 59659;
static_assert(uint64_t(CLOCK_TICKS_PER_SECOND) * ms_numerator == uint64_t(ms_divisor) * 1000,
              "the fraction is 1000 / CLOCK_TICKS_PER_SECOND");

uint32_t milliseconds(int64_t clocks)
{
    const uint64_t n = uint64_t(clocks) * ms_numerator;
    const uint16_t digits[4] = {uint16_t(n >> 48), uint16_t(n >> 32), uint16_t(n >> 16), uint16_t(n)};
    uint32_t quotient = 0, remainder = 0;
    for (uint16_t digit : digits) {
        const uint32_t part = remainder << 16 | digit;
        quotient = quotient << 16 | part / ms_divisor;
        remainder = part % ms_divisor;
    }
    return quotient;
}

}  // namespace

void gfx::restart_timer() { started = false; }

extern "C" {

uint32_t timer_ms(void)
{
    if (!started) {
        clock_set_timer();
        counter.start(read_timer());
        started = true;
        return 0;
    }
    return milliseconds(counter.elapsed(read_timer()));
}

void wait_ms(uint32_t ms)
{
    const uint32_t start = timer_ms();
    while (timer_ms() - start < ms) { }
}
}

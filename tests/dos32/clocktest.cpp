// CLOCKTST.EXE: the tick clock on the machine itself.  Read back to back it
// never goes down and never leaps, it keeps step with the BIOS tick count
// (one tick per PIT_MAX_RELOAD counts), and it runs on smoothly when the
// tick count passes midnight (set just short of it here, then put back).
// DOSBox's BIOS lets the count run past a day without wrapping it, so the
// test does the BIOS's part: at a day's count it wraps it to 0 and sets the
// midnight flag, with interrupts off, as the BIOS's IRQ 0 handler would.
// One line per check, "ok - ..." or "not ok - ..."; the exit status is the
// number of failures.
#include <stdint.h>

#include <platform/clock.h>
#include <platform/hw.h>
#include <platform/pc/bios.h>
#include <platform/pc/dos.h>
#include <platform/pc/pit.h>
#include <stdio.h>

#include "../dos/check.h"
#include "dpmi_calls.h"

namespace {

constexpr uint32_t bda_linear = uint32_t(BDA_SEGMENT) << PARAGRAPH_SHIFT;
constexpr uint32_t tick_count_address = bda_linear + BDA_TICK_COUNT_OFFSET;
constexpr uint32_t midnight_flag_address = bda_linear + BDA_MIDNIGHT_FLAG_OFFSET;
constexpr int64_t period = PIT_MAX_RELOAD;

uint32_t bios_ticks() { return peek32(tick_count_address); }

// BIOS ticks from `from` to `to`, across midnight.
uint32_t ticks_between(uint32_t from, uint32_t to)
{
    return to >= from ? to - from : to + BIOS_TICKS_PER_DAY - from;
}

struct run_result {
    bool monotonic;  // no reading below the one before
    int64_t largest_step;
    int64_t worst_drift;  // furthest from the BIOS tick count, in counts
    uint32_t ticks;       // BIOS ticks the run spanned
    int64_t elapsed;      // tick clock counts it spanned
};

// The BIOS's midnight, if the tick count reached a day's.
void wrap_at_midnight()
{
    interrupts_off();
    const uint32_t t = bios_ticks();
    if (t >= BIOS_TICKS_PER_DAY) {
        poke32(tick_count_address, t - BIOS_TICKS_PER_DAY);
        poke8(midnight_flag_address, 1);
    }
    interrupts_on();
}

// Reads the clock back to back until `ticks` BIOS ticks have passed,
// comparing every reading with the tick count around it.
run_result run(uint32_t ticks, bool midnight)
{
    run_result r = {true, 0, 0, 0, 0};
    const uint32_t first_tick = bios_ticks();
    const int64_t first = tick_clock();
    int64_t last = first;
    for (;;) {
        if (midnight)
            wrap_at_midnight();
        const uint32_t before = ticks_between(first_tick, bios_ticks());
        const int64_t now = tick_clock();
        const uint32_t after = ticks_between(first_tick, bios_ticks());
        if (now < last)
            r.monotonic = false;
        if (now - last > r.largest_step)
            r.largest_step = now - last;
        // Between the two tick readings the clock lies within their periods.
        const int64_t low = int64_t(before) * period - period;
        const int64_t high = int64_t(after + 1) * period + period;
        const int64_t t = now - first;
        const int64_t drift = t < low ? low - t : t > high ? t - high : 0;
        if (drift > r.worst_drift)
            r.worst_drift = drift;
        last = now;
        if (after >= ticks) {
            r.ticks = after;
            r.elapsed = now - first;
            return r;
        }
    }
}

void report(const run_result &r, const char *what)
{
    printf("# %s: %u ticks, %d counts, largest step %d, drift %d\n", what, unsigned(r.ticks), int(r.elapsed),
           int(r.largest_step), int(r.worst_drift));
}

void test_steady()
{
    check(tick_clock() == 0, "the first reading is 0");
    const run_result r = run(20, false);
    report(r, "steady");
    check(r.monotonic, "back-to-back readings never go down");
    check(r.largest_step < period / 8, "back-to-back readings never leap");
    check(r.worst_drift == 0, "the clock keeps step with the BIOS tick count");
    const int64_t expected = int64_t(r.ticks) * period;
    check(r.elapsed > expected - 2 * period && r.elapsed < expected + 2 * period,
          "20 BIOS ticks are 20 periods of PIT_MAX_RELOAD counts");
}

void test_midnight()
{
    const uint32_t lead = 3;
    interrupts_off();
    const uint32_t saved_ticks = bios_ticks();
    const uint8_t saved_flag = peek8(midnight_flag_address);
    poke32(tick_count_address, BIOS_TICKS_PER_DAY - lead);
    poke8(midnight_flag_address, 0);
    interrupts_on();
    const run_result r = run(2 * lead, true);
    interrupts_off();
    const uint32_t now = bios_ticks();
    const bool wrapped = now < lead * 2 && peek8(midnight_flag_address) != 0;
    poke32(tick_count_address, saved_ticks + ticks_between(BIOS_TICKS_PER_DAY - lead, now));
    poke8(midnight_flag_address, saved_flag);
    interrupts_on();
    report(r, "midnight");
    check(wrapped, "the tick count passed midnight");
    check(r.monotonic && r.largest_step < period / 8 && r.worst_drift == 0,
          "the clock runs on smoothly across midnight");
}

}  // namespace

int main()
{
    test_steady();
    test_midnight();
    return checks_done();
}

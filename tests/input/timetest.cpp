// TIMETEST: timer_ms and wait_ms on the machine itself (TIMETEST.COM,
// TIMETEST.EXE).  Read back to back for over ten seconds it never goes
// down, never leaps and keeps step with the BIOS tick count (65,535
// input clocks a tick); it runs on across midnight (the BIOS time set to
// 23:59:59 through INT 1Ah, then put back); wait_ms lasts as long as it
// says by the tick count.  It reports what it saw of the machine: how
// channel 0 reads, whether setting the time through DOS moves the tick
// count, whether the BIOS wraps the count at midnight.  One line per check;
// the exit status is the number of failures.
#include <gfx/gfx.h>
#include <platform/keyboard_irq.h>
#include <stdio.h>

#include "../dos/check.h"

namespace {

uint32_t bda_address(uint16_t offset)
{
#if PLATFORM_16BIT
    return uint32_t(BDA_SEGMENT) << 16 | offset;
#else
    return (uint32_t(BDA_SEGMENT) << PARAGRAPH_SHIFT) + offset;
#endif
}

uint32_t bios_ticks() { return peek32(bda_address(BDA_TICK_COUNT_OFFSET)); }

// Milliseconds of `ticks` BIOS ticks, in 32-bit steps.
uint32_t ms_of_ticks(uint32_t ticks) { return ticks / 1000 * 54925 + ticks % 1000 * 54925 / 1000; }

struct run_result {
    bool monotonic;
    uint32_t largest_step_ms;
    uint32_t worst_drift_ms;  // beyond the tick count's own period
    uint32_t ticks, ms;
    uint16_t lowest_count, highest_count;
};

// The BIOS's midnight, as DOSBox's BIOS does not do it: at a day's count
// the count goes to 0 and the flag is set, interrupts off.
bool wrapped_by_us;
void wrap_at_midnight()
{
    const uint32_t interrupts = keyboard_irq_disable();
    const uint32_t t = bios_ticks();
    if (t >= BIOS_TICKS_PER_DAY) {
        poke32(bda_address(BDA_TICK_COUNT_OFFSET), t - BIOS_TICKS_PER_DAY);
        poke8(bda_address(BDA_MIDNIGHT_FLAG_OFFSET), 1);
        wrapped_by_us = true;
    }
    keyboard_irq_restore(interrupts);
}

uint32_t ticks_between(uint32_t from, uint32_t to)
{
    return to >= from ? to - from : to + BIOS_TICKS_PER_DAY - from;
}

uint16_t latched_count()
{
    port_out8(PIT_CONTROL, PIT_LATCH_CH0);
    const uint8_t low = port_in8(PIT_CHANNEL0);
    return uint16_t(low | port_in8(PIT_CHANNEL0) << 8);
}

run_result run(uint32_t ticks, bool midnight)
{
    run_result r = {true, 0, 0, 0, 0, 0xFFFF, 0};
    const uint32_t first_tick = bios_ticks();
    const uint32_t first = timer_ms();
    uint32_t last = first;
    for (;;) {
        if (midnight)
            wrap_at_midnight();
        const uint32_t before = ticks_between(first_tick, bios_ticks());
        const uint32_t now = timer_ms();
        const uint32_t after = ticks_between(first_tick, bios_ticks());
        const uint16_t count = latched_count();
        if (count < r.lowest_count)
            r.lowest_count = count;
        if (count > r.highest_count)
            r.highest_count = count;
        if (now < last)
            r.monotonic = false;
        if (now - last > r.largest_step_ms)
            r.largest_step_ms = now - last;
        // Between the two tick readings, the time lies within their periods.
        const uint32_t t = now - first;
        const uint32_t low = before == 0 ? 0 : ms_of_ticks(before - 1);
        const uint32_t high = ms_of_ticks(after + 2);
        const uint32_t drift = t < low ? low - t : t > high ? t - high : 0;
        if (drift > r.worst_drift_ms)
            r.worst_drift_ms = drift;
        last = now;
        if (after >= ticks) {
            r.ticks = after;
            r.ms = now - first;
            return r;
        }
    }
}

void report(const run_result &r, const char *what)
{
    printf("# %s: %u ticks, %u ms, largest step %u ms, drift %u ms, counts read %04X-%04X\n", what,
           unsigned(r.ticks), unsigned(r.ms), unsigned(r.largest_step_ms), unsigned(r.worst_drift_ms),
           unsigned(r.lowest_count), unsigned(r.highest_count));
}

void test_steady()
{
    check(timer_ms() == 0, "the first reading is 0");
    const run_result r = run(200, false);
    report(r, "steady");
    check(r.monotonic, "back-to-back readings never go down");
    check(r.largest_step_ms <= 2, "back-to-back readings never leap");
    check(r.worst_drift_ms == 0, "it keeps step with the BIOS tick count");
    const uint32_t expected = ms_of_ticks(r.ticks);
    check(r.ms + 110 > expected && r.ms < expected + 110,
          "200 BIOS ticks are 200 x 54.9 ms, within two ticks");
}

void test_wait()
{
    const uint32_t start = bios_ticks();
    wait_ms(1000);
    const uint32_t ticks = bios_ticks() - start;
    printf("# wait_ms(1000): %u BIOS ticks\n", unsigned(ticks));
    check(ticks == 18 || ticks == 19, "wait_ms(1000) lasts 18 or 19 BIOS ticks");
}

interrupt_regs call(uint8_t vector, uint16_t ax, uint16_t cx = 0, uint16_t dx = 0)
{
    interrupt_regs regs = {};
    regs.ax = ax;
    regs.cx = cx;
    regs.dx = dx;
    call_real_interrupt(vector, &regs);
    return regs;
}

void set_ticks(uint32_t ticks)
{
    call(INT_TIME, TIME_SET_TICKS << 8, uint16_t(ticks >> 16), uint16_t(ticks));
}

void test_midnight()
{
    const uint32_t saved = bios_ticks();
    const uint8_t saved_flag = peek8(bda_address(BDA_MIDNIGHT_FLAG_OFFSET));
    // DOS's set time (21h 2Dh) to 23:59:59: does the BIOS tick count follow?
    constexpr uint8_t dos_set_time = 0x2D;
    call(INT_DOS, dos_set_time << 8, 23 << 8 | 59, 59 << 8);
    const uint32_t after_dos = bios_ticks();
    printf("# DOS set time 23:59:59: the BIOS tick count %s\n",
           after_dos >= BIOS_TICKS_PER_DAY - 20 && after_dos < BIOS_TICKS_PER_DAY ? "follows"
                                                                                  : "does not follow");
    // 23:59:59 through INT 1Ah: 18 ticks before a day's count.  First
    // without help, until two ticks past midnight's count.
    constexpr uint32_t lead = 18;
    set_ticks(BIOS_TICKS_PER_DAY - lead);
    const uint32_t start = bios_ticks();
    while (bios_ticks() >= start && bios_ticks() - start < lead + 2) { }
    const uint32_t end = bios_ticks();
    const bool bios_wrapped = end < start;
    printf("# the BIOS wraps the tick count at midnight: %s\n", bios_wrapped ? "yes" : "no");
    // Then with the BIOS's part done here where it is not.
    set_ticks(BIOS_TICKS_PER_DAY - lead);
    wrapped_by_us = false;
    const run_result r = run(2 * lead + 20, true);
    report(r, "midnight");
    check(bios_wrapped || wrapped_by_us, "the tick count passed midnight");
    check(r.monotonic && r.largest_step_ms <= 2 && r.worst_drift_ms == 0,
          "it runs on steadily across midnight");
    const uint32_t elapsed =
        ticks_between(start, end) + ticks_between(BIOS_TICKS_PER_DAY - lead, bios_ticks());
    set_ticks((saved + elapsed) % BIOS_TICKS_PER_DAY);
    poke8(bda_address(BDA_MIDNIGHT_FLAG_OFFSET), saved_flag);
}

}  // namespace

int main()
{
    test_steady();
    test_wait();
    test_midnight();
    return checks_done();
}

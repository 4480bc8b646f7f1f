// The tick clock's arithmetic (platform/tick_counter.h) on scripted
// readings: periods, the latched count of 0, the race with IRQ 0, and
// midnight, whether the tick count or the flag shows it.
#include <platform/tick_counter.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds scripted timer readings, each a tick count, a latched count and a midnight flag, to a
// tick_counter and checks the elapsed counts it returns. Each test hands play a first reading and
// its steps; play runs them in order on one counter, so what it remembers from one step bears on
// the next. The expected values work with a period of 0xFFFF counts, the latched count falling
// towards 0.
constexpr int64_t period = PIT_MAX_RELOAD;
constexpr uint32_t last_tick = BIOS_TICKS_PER_DAY - 1;

struct step {
    timer_reading reading;
    int64_t elapsed;  // expected
};

void play(const timer_reading &first, const std::vector<step> &steps)
{
    tick_counter c;
    c.start(first);
    for (size_t i = 0; i < steps.size(); i++)
        EXPECT_EQ(c.elapsed(steps[i].reading), steps[i].elapsed) << "reading " << i;
}

TEST(tick_counter, counts_down_within_a_period_and_on_across_ticks)
{
    play({100, 0xFFFF, 0},
         {
             {{100, 0xFF00, 0}, 0xFF},
             {{100, 1, 0}, 0xFFFE},
             {{101, 0xFFFF, 0}, period},
             {{101, 0x8000, 0}, period + 0x7FFF},
             {{105, 0xFFFF, 0}, 5 * period},
         });
}

// Count 0 in tick 7 and count 0xFFFF in tick 8 are the same instant, so both give 0x1000; 0xFFF0
// is 15 counts later, 0x100F.
TEST(tick_counter, a_latched_zero_is_the_periods_end_not_its_start)
{
    // DOSBox shows 0 for an instant before IRQ 0 raises the tick count.
    play({7, 0x1000, 0},
         {
             {{7, 0, 0}, 0x1000},
             {{8, 0xFFFF, 0}, 0x1000},
             {{8, 0xFFF0, 0}, 0x100F},
         });
}

TEST(tick_counter, a_reading_that_lags_irq0_never_goes_back)
{
    // With interrupts off the count wraps while the tick count waits.
    play({50, 0x0100, 0},
         {
             {{50, 0x0010, 0}, 0xF0},
             {{50, 0xFF00, 0}, 0xF0},
             {{51, 0xFE00, 0}, 0x0100 + 0x1FF},
         });
}

TEST(tick_counter, midnight_shown_by_the_tick_count_and_the_flag)
{
    play({last_tick, 0x8000, 0},
         {
             {{0, 0xFFFF, 1}, 0x8000},
             {{1, 0xFFFF, 1}, 0x8000 + period},
         });
}

TEST(tick_counter, midnight_whose_flag_dos_already_cleared)
{
    play({last_tick, 0x8000, 0}, {{{2, 0xFFFF, 0}, 0x8000 + 2 * period}});
}

TEST(tick_counter, midnight_shown_by_the_flag_alone_after_more_than_a_day)
{
    // The tick count rose only from 10 to 20, but the flag went from 0 to 1, so a whole day is
    // added.
    play({10, 0xFFFF, 0}, {{{20, 0xFFFF, 1}, (int64_t(BIOS_TICKS_PER_DAY) + 10) * period}});
}

TEST(tick_counter, a_flag_already_set_or_still_set_counts_no_further_day)
{
    // A flag set from the start is no news: the day is added once, when the tick count drops from
    // last_tick to 0.
    play({10, 0xFFFF, 1},
         {
             {{11, 0xFFFF, 1}, period},
             {{last_tick, 0xFFFF, 1}, (int64_t(last_tick) - 10) * period},
             {{0, 0xFFFF, 1}, (int64_t(BIOS_TICKS_PER_DAY) - 10) * period},
             {{5, 0xFFFF, 1}, (int64_t(BIOS_TICKS_PER_DAY) - 5) * period},
         });
}

TEST(tick_counter, two_midnights_with_the_flag_cleared_between)
{
    play({last_tick, 0xFFFF, 0},
         {
             {{0, 0xFFFF, 1}, period},
             {{100, 0xFFFF, 0}, 101 * period},
             {{last_tick, 0xFFFF, 0}, int64_t(BIOS_TICKS_PER_DAY) * period},
             {{0, 0xFFFF, 1}, (int64_t(BIOS_TICKS_PER_DAY) + 1) * period},
         });
}

}  // namespace

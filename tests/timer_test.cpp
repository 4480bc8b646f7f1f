// timer_ms and wait_ms against the simulated PC's timer, driven by the
// tests: the channel set up once, milliseconds exact for the clocks gone
// by, steady across midnight, and waits that last what they ask.
#include "sim_fixture.h"

#include <gfx/timer.h>
#include <platform/clock.h>

namespace {

class timer : public sim_test {
protected:
    void SetUp() override
    {
        sim_test::SetUp();
        gfx::restart_timer();
        sim::drive_timer();
    }

    static uint32_t &bios_ticks() { return *reinterpret_cast<uint32_t *>(sim::memory() + 0x46C); }
    static uint8_t midnight_flag() { return sim::memory()[0x470]; }
};

TEST_F(timer, the_first_reading_is_0_and_sets_channel_0_to_mode_2_reload_ffffh)
{
    auto events = traced([] { EXPECT_EQ(timer_ms(), 0u); });
    auto outs = only(events, sim::op::port_out);
    ASSERT_GE(outs.size(), 3u);
    EXPECT_EQ(outs[0].address, unsigned(PIT_CONTROL));
    EXPECT_EQ(outs[0].value, unsigned(PIT_CH0_LOHI_MODE2));
    EXPECT_EQ(outs[1].value, 0xFFu);
    EXPECT_EQ(outs[2].value, 0xFFu);
    EXPECT_EQ(sim::pit_reload(), PIT_MAX_RELOAD);
    events = traced([] { timer_ms(); });
    for (const auto &e : only(events, sim::op::port_out))
        EXPECT_EQ(e.value, unsigned(PIT_LATCH_CH0)) << "later readings only latch the count";
}

TEST_F(timer, milliseconds_are_the_clocks_gone_by_times_1000_over_1193180)
{
    timer_ms();
    // Steps up to half a day: the BIOS shows one midnight between two
    // readings, no more.  Forty of those make 20 days, past 2^31 ms.
    std::vector<uint64_t> steps = {0,     1193,   1,       65534,           1,
                                   65535, 100000, 1193180, 10 * 1193180ull, 3600 * 1193180ull};
    steps.insert(steps.end(), 40, 12ull * 3600 * CLOCK_TICKS_PER_SECOND);
    uint64_t clocks = 0;
    for (uint64_t step : steps) {
        sim::advance_timer(step);
        clocks += step;
        EXPECT_EQ(timer_ms(), uint32_t(clocks * 1000 / CLOCK_TICKS_PER_SECOND)) << clocks << " clocks";
    }
}

TEST_F(timer, it_runs_on_steadily_across_midnight)
{
    bios_ticks() = BIOS_TICKS_PER_DAY - 2;
    uint32_t last = timer_ms();
    for (int i = 0; i < 40; i++) {
        sim::advance_timer(PIT_MAX_RELOAD / 8);
        const uint32_t now = timer_ms();
        EXPECT_GE(now, last);
        EXPECT_LE(now - last, 8u);
        last = now;
    }
    EXPECT_EQ(bios_ticks(), 2u);  // 4.9995 periods from a day's count less 2
    EXPECT_EQ(midnight_flag(), 1);
    const uint64_t clocks = 40ull * (PIT_MAX_RELOAD / 8);
    EXPECT_EQ(last, uint32_t(clocks * 1000 / CLOCK_TICKS_PER_SECOND));
    // DOS reading the date clears the flag: the day is counted once.
    sim::memory()[0x470] = 0;
    sim::advance_timer(PIT_MAX_RELOAD);
    EXPECT_EQ(timer_ms(), uint32_t((clocks + PIT_MAX_RELOAD) * 1000 / CLOCK_TICKS_PER_SECOND));
}

TEST_F(timer, wait_ms_returns_once_the_time_has_passed)
{
    sim::drive_timer(250);  // the clocks one reading takes
    for (uint32_t ms : {0u, 1u, 10u, 55u, 200u}) {
        const uint32_t start = timer_ms();
        wait_ms(ms);
        const uint32_t waited = timer_ms() - start;
        EXPECT_GE(waited, ms);
        EXPECT_LE(waited, ms + 1);
    }
}

}  // namespace

// timer_ms and wait_ms against the simulated PC's timer, driven by the
// tests: the channel set up once, milliseconds exact for the clocks gone
// by, steady across midnight, and waits that last what they ask.
#include "sim_fixture.h"

#include <gfx/timer.h>
#include <platform/clock.h>
#include <platform/hw.h>
#include <platform/pc/pit.h>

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

// Channel 0 left in MODE with RELOAD, as a previous program may leave it.
void leave_pit(uint8_t mode, uint16_t reload)
{
    constexpr uint8_t channel0_lohi = 0x30, mode_shift = 1;
    port_out8(PIT_CONTROL, uint8_t(channel0_lohi | mode << mode_shift));
    port_out8(PIT_CHANNEL0, uint8_t(reload));
    port_out8(PIT_CHANNEL0, uint8_t(reload >> 8));
}

uint16_t latched_count()
{
    port_out8(PIT_CONTROL, PIT_LATCH_CH0);
    const uint8_t low = port_in8(PIT_CHANNEL0);
    return uint16_t(low | port_in8(PIT_CHANNEL0) << 8);
}

TEST_F(timer, the_pit_counts_mode_2_by_1_and_mode_3_by_2_in_each_half_period)
{
    struct {
        uint8_t mode;
        uint16_t reload;
        std::vector<uint16_t> counts;  // at each clock from the load on
    } cases[] = {
        {2, 5, {5, 4, 3, 2, 1, 5, 4}}, {3, 10, {10, 8, 6, 4, 2, 10, 8, 6, 4, 2, 10}},
        {3, 5, {4, 2, 0, 4, 2, 4}},  // odd: OUT high for 3 clocks, low for 2
        {6, 5, {5, 4, 3, 2, 1, 5}},  // 6 and 7 are 2 and 3
        {7, 10, {10, 8, 6, 4, 2, 10}},
    };
    for (const auto &c : cases) {
        leave_pit(c.mode, c.reload);
        std::vector<uint16_t> counts;
        for (size_t i = 0; i < c.counts.size(); i++) {
            counts.push_back(latched_count());
            sim::advance_timer(1);
        }
        EXPECT_EQ(counts, c.counts) << "mode " << int(c.mode) << ", reload " << c.reload;
    }
    leave_pit(3, 0);  // 65,536: 0 at the start of each half
    EXPECT_EQ(latched_count(), 0);
    sim::advance_timer(1);
    EXPECT_EQ(latched_count(), 65534);
    sim::advance_timer(32767);
    EXPECT_EQ(latched_count(), 0);
}

// Whatever mode, reload and phase the previous program left, the first
// reading counts from 0 and the next one the clocks since: a control word
// that finds OUT low is a BIOS tick of its own (an IRQ 0), and one only.
TEST_F(timer, counts_the_same_after_every_pit_state_another_program_leaves)
{
    const uint64_t later = 5ull * PIT_MAX_RELOAD + 1234;
    for (uint8_t mode : {2, 3}) {
        for (uint32_t reload : {0x0000u, 0xFFFFu, 0x04A9u, 0x0010u}) {
            const uint64_t period = reload ? reload : 0x10000;
            for (uint64_t phase :
                 {uint64_t(0), period / 4, period / 2 - 1, period / 2, period * 3 / 4, period - 1}) {
                gfx::restart_timer();
                leave_pit(mode, uint16_t(reload));
                sim::advance_timer(phase);
                const bool out_low = mode == 3 ? phase >= (period + 1) / 2 : phase == period - 1;
                const uint32_t ticks = bios_ticks();
                EXPECT_EQ(timer_ms(), 0u);
                EXPECT_EQ(bios_ticks() - ticks, out_low ? 1u : 0u)
                    << "mode " << int(mode) << ", reload " << reload << ", phase " << phase;
                sim::advance_timer(later);
                EXPECT_EQ(timer_ms(), uint32_t(later * 1000 / CLOCK_TICKS_PER_SECOND))
                    << "mode " << int(mode) << ", reload " << reload << ", phase " << phase;
            }
        }
    }
}

}  // namespace

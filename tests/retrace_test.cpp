// The simulated PC's retrace, paced at the VGA's 70 Hz on the machine's own
// time: waits that take the program's clock exactly the frames waited for
// (on a driven timer) and the host as long, on the host's clock too; and
// unpaced, waits that take no time at all.
#include "sim_fixture.h"

#include <gfx/timer.h>

#include <chrono>
#include <cstdlib>

namespace {

using wall_clock = std::chrono::steady_clock;

class retrace : public sim_test {
protected:
    void SetUp() override
    {
        sim_test::SetUp();
        gfx::restart_timer();
    }

    static uint32_t bios_ticks() { return *reinterpret_cast<uint32_t *>(sim::memory() + 0x46C); }

    static void wait_retraces(int count)
    {
        for (int i = 0; i < count; i++)
            wait_retrace();
    }

    static double seconds_since(wall_clock::time_point start)
    {
        return std::chrono::duration<double>(wall_clock::now() - start).count();
    }
};

TEST_F(retrace, paced_35_waits_are_half_a_second_and_70_a_second_of_the_programs_clock)
{
    sim::drive_timer();  // the program's clock moves only as the machine idles
    sim::pace_retrace(true);
    timer_ms();
    wait_retrace();  // from a retrace's end: every later wait is one whole frame
    const uint32_t start_ms = timer_ms(), start_ticks = bios_ticks();
    const auto wall_start = wall_clock::now();
    wait_retraces(35);
    EXPECT_EQ(timer_ms() - start_ms, 500u);
    const double half = seconds_since(wall_start);
    EXPECT_GE(half, 0.49);
    EXPECT_LT(half, 5.0);
    wait_retraces(35);
    EXPECT_EQ(timer_ms() - start_ms, 1000u);
    const uint32_t ticks = bios_ticks() - start_ticks;  // 18.2 in a second
    EXPECT_TRUE(ticks == 18 || ticks == 19) << ticks << " BIOS ticks";
}

TEST_F(retrace, paced_waits_on_the_hosts_clock_move_the_program_on_as_they_take_the_host)
{
    sim::pace_retrace(true);
    timer_ms();
    wait_retrace();
    const uint32_t start_ms = timer_ms();
    const auto wall_start = wall_clock::now();
    wait_retraces(35);
    const uint32_t elapsed_ms = timer_ms() - start_ms;
    const double wall_ms = seconds_since(wall_start) * 1000;
    EXPECT_GE(elapsed_ms, 485u) << "34 frames at least";
    // The program's clock never runs ahead of the host's; what the host
    // overran in its sleeps (more on a loaded machine) is not the machine's
    // time, so only a loose bound the other way.
    EXPECT_GE(wall_ms + 5.0, double(elapsed_ms)) << "the program's clock is the host's";
    EXPECT_LT(wall_ms, 5000.0) << "35 frames take about half a second";
}

TEST_F(retrace, unpaced_waits_take_no_time)
{
    sim::drive_timer();
    timer_ms();
    const uint32_t start_ms = timer_ms();
    const auto wall_start = wall_clock::now();
    wait_retraces(35);
    EXPECT_EQ(timer_ms(), start_ms);
    EXPECT_LT(seconds_since(wall_start), 0.2);
}

TEST_F(retrace, power_on_paces_it_unless_sim_pacing_is_0)
{
    const struct {
        const char *setting;
        bool paced;
    } cases[] = {{nullptr, true}, {"0", false}, {"1", true}, {"", true}};
    for (const auto &c : cases) {
        if (c.setting)
            setenv("SIM_PACING", c.setting, 1);
        else
            unsetenv("SIM_PACING");
        sim::reset();
        EXPECT_EQ(sim::retrace_paced(), c.paced) << (c.setting ? c.setting : "unset");
    }
    unsetenv("SIM_PACING");
}

}  // namespace

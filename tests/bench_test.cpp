// The benchmark's rates, its result line and a whole run on the simulated PC.
#include "sim_fixture.h"

#include "bench/fill_benchmark.h"
#include "bench/rate.h"

#include <platform/clock.h>

#include <string>

namespace {

std::string line_for(double rate)
{
    // The capture has to start before print_rate writes, and fetching the text ends it, so each
    // case in the loops below sees only its own line.
    testing::internal::CaptureStdout();
    print_rate(rate);
    return testing::internal::GetCapturedStdout();
}

TEST(rate, tick_counts_give_the_extended_precision_rate)
{
    // The expected values are 256 * 1193180 / ticks, so 3000000 ticks give 101.818027. Zero ticks
    // must come out as infinity, not stop the program.
    const struct {
        int64_t ticks;
        const char *line;
    } cases[] = {
        {1193180, "256.000000 FPS\n"},
        {2386360, "128.000000 FPS\n"},
        {3000000, "101.818027 FPS\n"},
        {100000, "3054.540800 FPS\n"},
        {0, "inf FPS\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(line_for(tick_rate(c.ticks)), c.line) << c.ticks;
}

TEST(rate, whole_seconds_give_a_truncated_integer_rate)
{
    // Integer division of 256 by the seconds drops the fraction towards zero: 256 / 3 gives 85,
    // and both 257 and -300 give 0. Zero seconds gives the same result as one second, so there is
    // no division by zero.
    const struct {
        int32_t seconds;
        const char *line;
    } cases[] = {
        {0, "256.000000 FPS\n"}, {1, "256.000000 FPS\n"},   {2, "128.000000 FPS\n"},
        {3, "85.000000 FPS\n"},  {30, "8.000000 FPS\n"},    {256, "1.000000 FPS\n"},
        {257, "0.000000 FPS\n"}, {-1, "-256.000000 FPS\n"}, {-300, "0.000000 FPS\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(line_for(double(whole_second_rate(c.seconds))), c.line) << c.seconds;
}

using benchmark_run = sim_test;

TEST_F(benchmark_run, fills_every_colour_between_two_readings_and_ends_in_text_mode)
{
#if PLATFORM_16BIT
    sim::queue_seconds({1000, 1002});
    const char *expected = "128.000000 FPS\n";
#else
    sim::queue_ticks({5000, 5000 + 3000000});
    const char *expected = "101.818027 FPS\n";
#endif
    testing::internal::CaptureStdout();
    EXPECT_EQ(run_fill_benchmark(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    EXPECT_EQ(sim::video_mode(), VIDEO_MODE_TEXT);
    // The last fill's colour, 255, must still be in the frame after the return to text mode. The
    // step of 997 shares no factor with the 320-byte row, so the samples fall in varying columns.
    for (uint32_t o = 0; o < FRAME_BYTES; o += 997)
        ASSERT_EQ(frame(o), 255);
#if PLATFORM_16BIT
    EXPECT_EQ(sim::pit_control(), 0x36);  // the timer is left as the machine had it
#else
    EXPECT_EQ(sim::pit_control(), PIT_CH0_LOHI_MODE2);
    EXPECT_EQ(sim::pit_reload(), 0xFFFF);
#endif
}

#if !PLATFORM_16BIT
TEST_F(benchmark_run, tick_clock_starts_at_zero_and_programs_the_timer_once)
{
    // The first reading becomes the origin: 1000 - 777 = 223 and 2000 - 777 = 1223.
    sim::queue_ticks({777, 1000, 2000});
    auto events = traced([] {
        EXPECT_EQ(tick_clock(), 0);
        EXPECT_EQ(tick_clock(), 223);
        EXPECT_EQ(tick_clock(), 1223);
    });
    // The three writes are the control byte, then the low and high bytes of the reload 0xFFFF. The
    // two later calls add none.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].address, unsigned(PIT_CONTROL));
    EXPECT_EQ(events[0].value, unsigned(PIT_CH0_LOHI_MODE2));
    EXPECT_EQ(events[1].value, 0xFFu);
    EXPECT_EQ(events[2].value, 0xFFu);
}
#endif

}  // namespace

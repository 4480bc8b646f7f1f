// time(): the DOS date and time read so that a reading never pairs one day's
// time with another day's date, on a scripted DOS.

#include <platform/clock.h>

#include "calendar.h"
#include "fake_dos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class runtime_clock : public ::testing::Test {
protected:
    void SetUp() override { fake_dos::reset(); }

    // Scripts the answers, in the order the calls are made.
    void script(std::vector<dos_date> dates, std::vector<dos_time> times)
    {
        fake_dos::dates.assign(dates.begin(), dates.end());
        fake_dos::times.assign(times.begin(), times.end());
    }

    static int32_t at(dos_date date, dos_time time) { return seconds_since_epoch(&date, &time); }
};

const dos_date day{2026, 12, 31};
const dos_date next_day{2027, 1, 1};
const dos_time late{23, 59, 59, 98};
const dos_time just_after{0, 0, 0, 2};
const dos_time noon{12, 0, 0, 0};

TEST_F(runtime_clock, returns_and_stores_the_seconds_of_one_reading)
{
    script({day, day}, {noon});
    int32_t stored = 0;
    EXPECT_EQ(time(&stored), at(day, noon));
    EXPECT_EQ(stored, at(day, noon));
    EXPECT_TRUE(fake_dos::dates.empty() && fake_dos::times.empty()) << "the reading took extra calls";

    script({day, day}, {noon});
    EXPECT_EQ(time(static_cast<int32_t *>(nullptr)), at(day, noon));
}

// Midnight passing at each point of the reading: the result is always a time
// that really was, on its own date, and the calls stop once two date
// readings agree.
TEST_F(runtime_clock, midnight_during_the_reading_never_gives_a_wrong_day)
{
    struct midnight_case {
        const char *when;
        std::vector<dos_date> dates;
        std::vector<dos_time> times;
        dos_date date;
        dos_time time;
    } const cases[] = {
        {"between the first date and the time",
         {day, next_day, next_day},
         {just_after, just_after},
         next_day,
         just_after},
        {"between the time and the second date",
         {day, next_day, next_day},
         {late, just_after},
         next_day,
         just_after},
        {"after the second date", {day, day}, {late}, day, late},
        {"before the first date", {next_day, next_day}, {just_after}, next_day, just_after},
    };
    for (const midnight_case &c : cases) {
        script(c.dates, c.times);
        EXPECT_EQ(time(static_cast<int32_t *>(nullptr)), at(c.date, c.time)) << "midnight " << c.when;
        EXPECT_TRUE(fake_dos::dates.empty() && fake_dos::times.empty())
            << "midnight " << c.when << ": calls left over";
    }
}

}  // namespace

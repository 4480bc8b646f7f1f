// time(): the DOS date and time read so that a reading never pairs one day's
// time with another day's date, on a scripted DOS.

#include <platform/clock.h>

#include "calendar.h"
#include "fake_dos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class Clock : public ::testing::Test {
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

const dos_date kDay{2026, 12, 31};
const dos_date kNextDay{2027, 1, 1};
const dos_time kLate{23, 59, 59, 98};
const dos_time kJustAfter{0, 0, 0, 2};
const dos_time kNoon{12, 0, 0, 0};

TEST_F(Clock, ReturnsAndStoresTheSecondsOfOneReading)
{
    script({kDay, kDay}, {kNoon});
    int32_t stored = 0;
    EXPECT_EQ(time(&stored), at(kDay, kNoon));
    EXPECT_EQ(stored, at(kDay, kNoon));
    EXPECT_TRUE(fake_dos::dates.empty() && fake_dos::times.empty()) << "the reading took extra calls";

    script({kDay, kDay}, {kNoon});
    EXPECT_EQ(time(static_cast<int32_t *>(nullptr)), at(kDay, kNoon));
}

// Midnight passing at each point of the reading: the result is always a time
// that really was, on its own date, and the calls stop once two date
// readings agree.
TEST_F(Clock, MidnightDuringTheReadingNeverGivesAWrongDay)
{
    struct Case {
        const char *when;
        std::vector<dos_date> dates;
        std::vector<dos_time> times;
        dos_date date;
        dos_time time;
    } const cases[] = {
        {"between the first date and the time", {kDay, kNextDay, kNextDay}, {kJustAfter, kJustAfter},
         kNextDay, kJustAfter},
        {"between the time and the second date", {kDay, kNextDay, kNextDay}, {kLate, kJustAfter},
         kNextDay, kJustAfter},
        {"after the second date", {kDay, kDay}, {kLate}, kDay, kLate},
        {"before the first date", {kNextDay, kNextDay}, {kJustAfter}, kNextDay, kJustAfter},
    };
    for (const Case &c : cases) {
        script(c.dates, c.times);
        EXPECT_EQ(time(static_cast<int32_t *>(nullptr)), at(c.date, c.time)) << "midnight " << c.when;
        EXPECT_TRUE(fake_dos::dates.empty() && fake_dos::times.empty())
            << "midnight " << c.when << ": calls left over";
    }
}

}  // namespace

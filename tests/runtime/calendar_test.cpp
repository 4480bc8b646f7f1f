// The DOS clock's date arithmetic against the host C library's timegm.

#include "calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

namespace {

// timegm of a date and time, as a 64-bit count.
int64_t host_seconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return int64_t(timegm(&tm));
}

constexpr int64_t seconds_per_day = 86400;

// The count modulo 2^32, read as signed: what a 32-bit time() gives.
int32_t wrapped(int64_t seconds) { return int32_t(uint32_t(uint64_t(seconds))); }

// Every day the DOS clock can show (1980-2107) and the decade before it,
// walked with the host's calendar so that month lengths and leap days come
// from it rather than from the code under test.
TEST(runtime_calendar, every_day_from_1970_to_2107_matches_timegm)
{
    int failures = 0;
    for (int64_t seconds = host_seconds(1970, 1, 1); seconds <= host_seconds(2107, 12, 31);
         seconds += seconds_per_day) {
        const std::time_t t = std::time_t(seconds);
        std::tm tm;
        gmtime_r(&t, &tm);
        const auto year = uint16_t(tm.tm_year + 1900);
        const auto month = uint8_t(tm.tm_mon + 1);
        const auto day = uint8_t(tm.tm_mday);
        const int32_t days = days_since_epoch(year, month, day);
        if (days != seconds / seconds_per_day && ++failures <= 10)
            ADD_FAILURE() << year << "-" << int(month) << "-" << int(day) << ": " << days
                          << " days, timegm says " << seconds / seconds_per_day;
    }
    EXPECT_EQ(failures, 0);
}

// Far from 1970, on both sides, where era and century corrections decide.
TEST(runtime_calendar, distant_dates_match_timegm)
{
    struct date_case {
        int year, month, day;
    } const cases[] = {
        {1, 1, 1},    {1, 3, 1},     {400, 2, 29},   {1600, 2, 29},   {1601, 1, 1},  {1700, 2, 28},
        {1700, 3, 1}, {1900, 2, 28}, {1900, 3, 1},   {1969, 12, 31},  {2000, 2, 29}, {2100, 2, 28},
        {2100, 3, 1}, {2400, 2, 29}, {9999, 12, 31}, {65535, 12, 31},
    };
    for (const date_case &c : cases)
        EXPECT_EQ(days_since_epoch(uint16_t(c.year), uint8_t(c.month), uint8_t(c.day)),
                  host_seconds(c.year, c.month, c.day) / seconds_per_day)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(runtime_calendar, seconds_match_timegm_modulo_2_to_32)
{
    struct reading_case {
        dos_date date;
        dos_time time;
    } const cases[] = {
        {{1980, 1, 1}, {0, 0, 0, 0}},        // the DOS epoch
        {{1999, 12, 31}, {23, 59, 59, 99}},  // hundredths are dropped
        {{2000, 2, 29}, {12, 34, 56, 0}},   {{2026, 12, 22}, {11, 30, 5, 50}},
        {{2038, 1, 19}, {3, 14, 7, 0}},     // the last second below 2^31
        {{2038, 1, 19}, {3, 14, 8, 0}},     // the first that wraps to negative
        {{2107, 12, 31}, {23, 59, 59, 0}},  // the last time DOS can hold
    };
    for (const reading_case &c : cases) {
        const int64_t host =
            host_seconds(c.date.year, c.date.month, c.date.day, c.time.hour, c.time.minute, c.time.second);
        EXPECT_EQ(seconds_since_epoch(&c.date, &c.time), wrapped(host))
            << c.date.year << "-" << int(c.date.month) << "-" << int(c.date.day) << " " << int(c.time.hour)
            << ":" << int(c.time.minute) << ":" << int(c.time.second);
    }
}

// DOSBox 0.74 does not roll its clock over at midnight: INT 21h 2Ch goes on
// to hour 24 and the date stays.  That reading is one second after 23:59:59
// of the same date.
TEST(runtime_calendar, hour_24_is_midnight_of_the_next_day)
{
    const dos_date day{2026, 12, 31};
    const dos_date next{2027, 1, 1};
    const dos_time late{23, 59, 59, 0};
    const dos_time hour24{24, 0, 0, 0};
    const dos_time midnight{0, 0, 0, 0};
    EXPECT_EQ(seconds_since_epoch(&day, &hour24), seconds_since_epoch(&next, &midnight));
    EXPECT_EQ(seconds_since_epoch(&day, &hour24) - seconds_since_epoch(&day, &late), 1);
}

}  // namespace

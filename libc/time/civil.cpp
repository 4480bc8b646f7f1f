// The calendar of civil.h: years counted from 1 March, so that the leap
// day falls at a year's end, in 400-year eras of 146,097 days (the same
// arithmetic as calendar.cpp, in signed days).
#include "civil.h"

#include <limits.h>

namespace {

// 400 years of 365 days and 97 leap days: 146,000 + 97.
constexpr int32_t days_per_era = 146097;
constexpr int32_t epoch_from_march_0000 = 719468;  // 0000-03-01 to 1970-01-01

// Floor division of a signed 64-bit number by a positive 32-bit one.
int64_t floor_divide(int64_t n, uint32_t d, uint32_t *remainder)
{
    if (n >= 0)
        return int64_t(civil_divide(uint64_t(n), d, remainder));
    // C++ division truncates toward zero, so a negative n is counted from -1 downwards: -(n + 1)
    // is zero or more and cannot overflow, even for INT64_MIN. With n = -1 and d = 400, q and r
    // are both 0, giving remainder 399 and quotient -1.
    uint32_t r;
    const uint64_t q = civil_divide(uint64_t(-(n + 1)), d, &r);
    *remainder = d - 1 - r;
    return -int64_t(q) - 1;
}

}  // namespace

extern "C" {

uint64_t civil_divide(uint64_t n, uint32_t d, uint32_t *remainder)
{
    *remainder = uint32_t(n % d);
    return n / d;
}

int64_t civil_days(int64_t year, int month, int day)
{
    const int64_t y = year - (month <= 2 ? 1 : 0);
    uint32_t year_of_era;
    const int64_t era = floor_divide(y, 400, &year_of_era);
    const uint32_t month_from_march = uint32_t(month > 2 ? month - 3 : month + 9);
    // The month term is 0 for March, 31 for April and 337 for February, so 1 March is day 0.
    const uint32_t day_of_year = (153 * month_from_march + 2) / 5 + uint32_t(day) - 1;
    const uint32_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * days_per_era + int64_t(day_of_era) - epoch_from_march_0000;
}

int civil_fields(time_t t, struct tm *fields)
{
    uint32_t second_of_day;
    const int64_t days = floor_divide(t, SECONDS_PER_DAY, &second_of_day);
    // Keeps from_march within 32 bits; a day further out returns 0 with the fields untouched.
    if (days < INT32_MIN + epoch_from_march_0000 || days > INT32_MAX - epoch_from_march_0000)
        return 0;
    const int32_t from_march = int32_t(days) + epoch_from_march_0000;
    uint32_t day_of_era;
    const int64_t era = floor_divide(from_march, days_per_era, &day_of_era);
    // Leap days are taken out first so that each year counts 365: day 1460, the 29 February ending
    // year 3, becomes 1459 and gives 3; the era's last day, 146096, becomes 145999 and gives 399.
    const uint32_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const uint32_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const uint32_t month_from_march = (5 * day_of_year + 2) / 153;
    const int month = int(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    const int64_t year = era * 400 + year_of_era + (month <= 2 ? 1 : 0);
    if (year - 1900 > INT_MAX || year - 1900 < INT_MIN)
        return 0;
    fields->tm_year = int(year - 1900);
    fields->tm_mon = month - 1;
    fields->tm_mday = int(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    fields->tm_hour = int(second_of_day / 3600);
    fields->tm_min = int(second_of_day / 60 % 60);
    fields->tm_sec = int(second_of_day % 60);
    // 1970-01-01 was a Thursday (4).
    uint32_t weekday;
    // The floor remainder holds before 1970 too: day -1 gives 3, a Wednesday.
    floor_divide(days + 4, 7, &weekday);
    fields->tm_wday = int(weekday);
    fields->tm_yday = int(days - civil_days(year, 1, 1));
    return 1;
}
}

// Dates and times of the DOS clock as days and seconds since 1970.  The
// year is taken to start on 1 March, so that the leap day falls at its end,
// and counted in 400-year eras of 146,097 days.
#include "calendar.h"

namespace {

constexpr uint32_t months_before_march = 2;  // January, February
constexpr uint32_t months_per_year = 12;
constexpr uint32_t years_per_era = 400;
constexpr uint32_t days_per_era = 146097;
constexpr uint32_t days_per_year = 365;
constexpr uint32_t years_per_leap_cycle = 4;       // a leap year every 4 years,
constexpr uint32_t years_per_century = 100;        // but none at a century (except every 400 years)
constexpr int32_t epoch_from_march_0000 = 719468;  // 0000-03-01 to 1970-01-01
constexpr uint32_t seconds_per_minute = 60;
constexpr uint32_t seconds_per_hour = 60 * seconds_per_minute;
constexpr uint32_t seconds_per_day = 24 * seconds_per_hour;

// Days from 1 March to the first of month `m`, counted from March = 0:
// the month lengths 31 30 31 30 31 31 30 31 30 31 31 (28/29) follow
// (153 m + 2) / 5.
constexpr uint32_t days_per_five_months = 153;
constexpr uint32_t five_months = 5;
constexpr uint32_t month_rounding = 2;

}  // namespace

extern "C" {

int32_t days_since_epoch(uint16_t year, uint8_t month, uint8_t day)
{
    const bool before_march = month <= months_before_march;
    const uint32_t y = uint32_t(year) - (before_march ? 1 : 0);
    const uint32_t era = y / years_per_era;
    const uint32_t year_of_era = y - era * years_per_era;
    const uint32_t month_from_march =
        before_march ? month + months_per_year - months_before_march - 1 : month - months_before_march - 1;
    const uint32_t day_of_year =
        (days_per_five_months * month_from_march + month_rounding) / five_months + day - 1;
    const uint32_t day_of_era = year_of_era * days_per_year + year_of_era / years_per_leap_cycle -
        year_of_era / years_per_century + day_of_year;
    return int32_t(era * days_per_era + day_of_era) - epoch_from_march_0000;
}

int32_t seconds_since_epoch(const dos_date *date, const dos_time *time)
{
    const uint32_t days = uint32_t(days_since_epoch(date->year, date->month, date->day));
    const uint32_t seconds = days * seconds_per_day + time->hour * seconds_per_hour +
        time->minute * seconds_per_minute + time->second;
    return int32_t(seconds);
}
}

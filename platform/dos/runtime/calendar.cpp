// Date to day count: the year is taken to start on 1 March, so that the
// leap day falls at its end, and counted in 400-year eras of 146,097 days.
#include "calendar.h"

namespace {

constexpr uint32_t kMonthsBeforeMarch = 2;     // January, February
constexpr uint32_t kMonthsPerYear = 12;
constexpr uint32_t kYearsPerEra = 400;
constexpr uint32_t kDaysPerEra = 146097;
constexpr uint32_t kDaysPerYear = 365;
constexpr uint32_t kYearsPerLeapCycle = 4;    // a leap year every 4 years,
constexpr uint32_t kYearsPerCentury = 100;    // but none at a century (except every 400 years)
constexpr int32_t kEpochFromMarch0000 = 719468;  // 0000-03-01 to 1970-01-01
constexpr uint32_t kSecondsPerMinute = 60;
constexpr uint32_t kSecondsPerHour = 60 * kSecondsPerMinute;
constexpr uint32_t kSecondsPerDay = 24 * kSecondsPerHour;

// Days from 1 March to the first of month `m`, counted from March = 0:
// the month lengths 31 30 31 30 31 31 30 31 30 31 31 (28/29) follow
// (153 m + 2) / 5.
constexpr uint32_t kDaysPerFiveMonths = 153;
constexpr uint32_t kFiveMonths = 5;
constexpr uint32_t kMonthRounding = 2;

}  // namespace

extern "C" {

int32_t days_since_epoch(uint16_t year, uint8_t month, uint8_t day)
{
    const bool before_march = month <= kMonthsBeforeMarch;
    const uint32_t y = uint32_t(year) - (before_march ? 1 : 0);
    const uint32_t era = y / kYearsPerEra;
    const uint32_t year_of_era = y - era * kYearsPerEra;
    const uint32_t month_from_march =
        before_march ? month + kMonthsPerYear - kMonthsBeforeMarch - 1 : month - kMonthsBeforeMarch - 1;
    const uint32_t day_of_year =
        (kDaysPerFiveMonths * month_from_march + kMonthRounding) / kFiveMonths + day - 1;
    const uint32_t day_of_era =
        year_of_era * kDaysPerYear + year_of_era / kYearsPerLeapCycle - year_of_era / kYearsPerCentury +
        day_of_year;
    return int32_t(era * kDaysPerEra + day_of_era) - kEpochFromMarch0000;
}

int32_t seconds_since_epoch(const dos_date *date, const dos_time *time)
{
    const uint32_t days = uint32_t(days_since_epoch(date->year, date->month, date->day));
    const uint32_t seconds = days * kSecondsPerDay + time->hour * kSecondsPerHour +
                             time->minute * kSecondsPerMinute + time->second;
    return int32_t(seconds);
}

}

// gmtime, localtime (and their _r forms), mktime and tzset.  localtime and
// mktime read TZ again each call, as glibc's do.
#include "civil.h"
#include "time_zone.h"

#include <errno.h>
#include <time.h>

namespace {

struct tm shared_result;  // gmtime's and localtime's

}  // namespace

extern "C" {

struct tm *gmtime_r(const time_t *timer, struct tm *result) noexcept
{
    if (!civil_fields(*timer, result)) {
        errno = EOVERFLOW;
        return nullptr;
    }
    result->tm_isdst = 0;
    result->tm_gmtoff = 0;
    result->tm_zone = "GMT";
    return result;
}

struct tm *gmtime(const time_t *timer) noexcept { return gmtime_r(timer, &shared_result); }

struct tm *localtime_r(const time_t *timer, struct tm *result) noexcept
{
    time_zone_update();
    if (!time_zone_local(*timer, result)) {
        errno = EOVERFLOW;
        return nullptr;
    }
    return result;
}

struct tm *localtime(const time_t *timer) noexcept { return localtime_r(timer, &shared_result); }

void tzset(void) noexcept { time_zone_update(); }

time_t mktime(struct tm *timeptr) noexcept
{
    // The fields in any range: seconds into minutes, ... months into years;
    // the day of the month counted from the month's first day.
    // (32-bit divisions only: the DOS builds have no 64-bit one.)
    int month = timeptr->tm_mon % 12;
    int64_t year = int64_t(timeptr->tm_year) + 1900 + timeptr->tm_mon / 12;
    if (month < 0) {
        month += 12;
        year--;
    }
    const int64_t days = civil_days(year, month + 1, 1) + timeptr->tm_mday - 1;
    const time_t local = days * SECONDS_PER_DAY + int64_t(timeptr->tm_hour) * 3600 +
        int64_t(timeptr->tm_min) * 60 + timeptr->tm_sec;
    time_zone_update();
    const time_t utc = time_zone_utc(local, timeptr->tm_isdst);
    struct tm normalised;
    if (!time_zone_local(utc, &normalised)) {
        errno = EOVERFLOW;
        return -1;
    }
    *timeptr = normalised;
    return utc;
}
}

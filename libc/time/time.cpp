// time, clock, difftime and timespec_get.  The DOS clock is local time:
// time() takes its fields as TZ's local time (time_zone.h) and gives UTC.
#include "calendar.h"
#include "civil.h"
#include "os_calls.h"
#include "time_zone.h"

#include <platform/clock.h>
#include <time.h>

namespace {

bool same_day(const dos_date &a, const dos_date &b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Ticks of 1/1,193,180 s in CLOCKS_PER_SEC's milliseconds: 1000 / 1193180 =
// 250 / 298295.
constexpr uint32_t ticks_per_250_ms = 298295;

}  // namespace

extern "C" {

time_t time(time_t *timer) noexcept
{
    // The time taken between two readings of the date that agree: no
    // midnight passed in between (as clock.cpp's).
    dos_date date;
    dos_date again;
    dos_time now;
    dos_get_date(&date);
    for (;;) {
        dos_get_time(&now);
        dos_get_date(&again);
        if (same_day(date, again))
            break;
        date = again;
    }
    const time_t local = time_t(days_since_epoch(date.year, date.month, date.day)) * SECONDS_PER_DAY +
        now.hour * 3600L + now.minute * 60L + now.second;
    time_zone_update();
    const time_t utc = time_zone_utc(local, -1);
    if (timer)
        *timer = utc;
    return utc;
}

clock_t clock(void) noexcept
{
    uint32_t remainder;
    return clock_t(civil_divide(uint64_t(tick_clock()) * 250, ticks_per_250_ms, &remainder));
}

double difftime(time_t time1, time_t time0) noexcept { return double(time1 - time0); }

int timespec_get(struct timespec *ts, int base) noexcept
{
    if (base != TIME_UTC)
        return 0;
    ts->tv_sec = time(static_cast<time_t *>(nullptr));
    ts->tv_nsec = 0;
    return base;
}
}

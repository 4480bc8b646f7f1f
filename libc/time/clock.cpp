// The DOS date and time read together, and the whole-second time() of
// <platform/clock.h>: seconds since 1970 from them, as the DOS clock has them.
#include <platform/clock.h>

#include "calendar.h"
#include "os_calls.h"

namespace {

bool same_day(const dos_date &a, const dos_date &b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

// DOS keeps the date and the time of day apart, so a reading that straddles
// midnight could pair the new time (00:00) with the old date, a day early.
// The time is therefore taken between two date readings and taken again
// until both readings agree: then no midnight passed in between.
void dos_clock_reading(dos_date *date, dos_time *now)
{
    dos_date again;
    dos_get_date(date);
    for (;;) {
        dos_get_time(now);
        dos_get_date(&again);
        if (same_day(*date, again))
            return;
        *date = again;
    }
}

int32_t time(int32_t *t)
{
    dos_date date;
    dos_time now;
    dos_clock_reading(&date, &now);
    const int32_t seconds = seconds_since_epoch(&date, &now);
    if (t)
        *t = seconds;
    return seconds;
}

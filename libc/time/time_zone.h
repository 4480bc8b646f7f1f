/*
 * The local time of TZ in its POSIX form, std offset [dst [offset]
 * [,start[/time],end[/time]]]: names of letters or <quoted>, offsets
 * [+-]hh[:mm[:ss]] west of UTC (dst's one hour less by default), rules Jn,
 * n or Mm.w.d (the US rule M3.2.0,M11.1.0 when a summer time has none),
 * times [+-]hh[:mm[:ss]] (02:00 by default).  An unset, empty or malformed
 * TZ is UTC.
 */
#ifndef LIBC_TIME_ZONE_H
#define LIBC_TIME_ZONE_H

#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

/* TZ read again (tzset's job), and tzname, timezone and daylight set. */
void time_zone_update(void);

/* UTC `t` as local time: fields, tm_isdst, tm_gmtoff and tm_zone.  0 when
 * the year does not fit. */
int time_zone_local(time_t t, struct tm *local);

/* The UTC time of local seconds `local` (the fields counted as if UTC),
 * with tm_isdst's meaning: > 0 summer time, 0 standard, < 0 whichever
 * applies then. */
time_t time_zone_utc(time_t local, int isdst);

#ifdef __cplusplus
}
#endif

#endif

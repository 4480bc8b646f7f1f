/* <time.h> of the DOS builds (libc/time).  time_t counts seconds since
 * 1970-01-01 00:00:00 UTC in 64 bits, so that the DOS clock's years (to
 * 2107) and dates past 2038 have their glibc values.  The DOS clock is
 * local time: time() reads it as the local time of TZ (POSIX form, e.g.
 * "EST5EDT", "CET-1CEST,M3.5.0,M10.5.0/3"), as UTC when TZ is unset, and
 * localtime() gives it back.  "C" locale only. */
#ifndef _LIBC_TIME_H
#define _LIBC_TIME_H

#include <stddef.h>

#ifdef __cplusplus
#include "_libc_nothrow.h"
#define _LIBC_TIME_NOTHROW _LIBC_NOTHROW
extern "C" {
#else
#define _LIBC_TIME_NOTHROW
#endif

typedef long long time_t;
typedef long clock_t;

/* clock() counts the tick clock's 1,193,180 Hz in units of 1/1000 s: a day
 * is 86,400,000, far from the 32-bit limit, and a millisecond is finer than
 * anything a DOS program measures. */
#define CLOCKS_PER_SEC ((clock_t)1000)

#define TIME_UTC 1

struct tm {
    int tm_sec;          /* 0-60 */
    int tm_min;          /* 0-59 */
    int tm_hour;         /* 0-23 */
    int tm_mday;         /* 1-31 */
    int tm_mon;          /* 0-11 */
    int tm_year;         /* years since 1900 */
    int tm_wday;         /* 0-6, Sunday = 0 */
    int tm_yday;         /* 0-365 */
    int tm_isdst;        /* > 0 in summer time, 0 not, < 0 unknown (mktime) */
    long tm_gmtoff;      /* seconds east of UTC, as glibc's */
    const char *tm_zone; /* the zone's abbreviation */
};

struct timespec {
    time_t tv_sec;
    long tv_nsec;
};

clock_t clock(void) _LIBC_TIME_NOTHROW;
double difftime(time_t time1, time_t time0) _LIBC_TIME_NOTHROW;
time_t mktime(struct tm *timeptr) _LIBC_TIME_NOTHROW;
time_t time(time_t *timer) _LIBC_TIME_NOTHROW;
int timespec_get(struct timespec *ts, int base) _LIBC_TIME_NOTHROW;
char *asctime(const struct tm *timeptr) _LIBC_TIME_NOTHROW;
char *ctime(const time_t *timer) _LIBC_TIME_NOTHROW;
struct tm *gmtime(const time_t *timer) _LIBC_TIME_NOTHROW;
struct tm *localtime(const time_t *timer) _LIBC_TIME_NOTHROW;
size_t strftime(char *__restrict s, size_t maxsize, const char *__restrict format,
                const struct tm *__restrict timeptr) _LIBC_TIME_NOTHROW;

/* POSIX: the reentrant forms, TZ read again, and its results. */
struct tm *gmtime_r(const time_t *__restrict timer, struct tm *__restrict result) _LIBC_TIME_NOTHROW;
struct tm *localtime_r(const time_t *__restrict timer, struct tm *__restrict result) _LIBC_TIME_NOTHROW;
void tzset(void) _LIBC_TIME_NOTHROW;
extern char *tzname[2];
extern long timezone; /* seconds west of UTC of standard time */
extern int daylight;  /* whether TZ has a summer time */

#ifdef __cplusplus
}
#endif

#endif

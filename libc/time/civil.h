/*
 * Civil dates and seconds in 64-bit time_t without 64-bit division (the DOS
 * builds have no such helper): a day is split off by long division in
 * 32-bit steps, and dates are counted in 32-bit days, some 5.8 million
 * years either way of 1970.
 */
#ifndef LIBC_TIME_CIVIL_H
#define LIBC_TIME_CIVIL_H

#include <stdint.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SECONDS_PER_DAY 86400

/* n / d and n % d for unsigned n, any nonzero d. */
uint64_t civil_divide(uint64_t n, uint32_t d, uint32_t *remainder);

/* Days from 1970-01-01 to year-month-day (month 1-12, day 1-31), negative
 * before; the year taken in 64 bits so that mktime can ask of any. */
int64_t civil_days(int64_t year, int month, int day);

/* The fields of `t` seconds east of UTC's epoch as a broken-down time
 * (no tm_isdst, tm_gmtoff or tm_zone), or 0 when the year does not fit
 * an int. */
int civil_fields(time_t t, struct tm *fields);

#ifdef __cplusplus
}
#endif

#endif

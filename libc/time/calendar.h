/*
 * Calendar arithmetic of the DOS clock, in 32-bit integers only (no 64-bit
 * division helper in a program that only reads the clock, and no floating
 * point).
 */
#ifndef DOS_RUNTIME_CALENDAR_H
#define DOS_RUNTIME_CALENDAR_H

#include "os_calls.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Days from 1970-01-01 to the given date of the Gregorian calendar (negative
 * before 1970).  Valid for years 1 to 65535. */
int32_t days_since_epoch(uint16_t year, uint8_t month, uint8_t day);

/* Seconds from 1970-01-01 00:00:00 to the given date and time, the DOS clock
 * taken as UTC and hundredths dropped.  The count is kept modulo 2^32 and
 * read as signed, so it wraps after 2038-01-19 03:14:07; differences of
 * readings less than 68 years apart are still right when taken modulo 2^32. */
int32_t seconds_since_epoch(const dos_date *date, const dos_time *time);

/* The DOS date and time of day of one moment: the time read between two
 * readings of the date that agree, so that no midnight passed in between
 * (clock.cpp). */
void dos_clock_reading(dos_date *date, dos_time *now);

#ifdef __cplusplus
}
#endif

#endif

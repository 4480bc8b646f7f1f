/*
 * The operating-system calls the DOS runtime is built on.  The runtime's
 * portable parts (standard output, the clock, exit) use only these; each DOS
 * target implements them its own way (real mode: INT 21h directly; a DPMI
 * program: through its real-mode gateway and transfer buffer).
 */
#ifndef DOS_RUNTIME_DOS_H
#define DOS_RUNTIME_DOS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* INT 21h 2Ah: year 1980-2099 (2107 on some versions), month 1-12, day 1-31. */
typedef struct dos_date {
    uint16_t year;
    uint8_t month;
    uint8_t day;
} dos_date;

/* INT 21h 2Ch: hour 0-23, minute 0-59, second 0-59, hundredths 0-99. */
typedef struct dos_time {
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t hundredths;
} dos_time;

/* INT 21h 40h: writes `length` bytes to `handle`.  Returns the number of
 * bytes written (less than `length` when the disk is full), or -1 when DOS
 * refused the call. */
int32_t dos_write(uint16_t handle, const void *bytes, uint16_t length);

void dos_get_date(dos_date *date);
void dos_get_time(dos_time *time);

/* INT 21h 4Ch: ends the program with `status`. */
__attribute__((noreturn)) void dos_exit(uint8_t status);

#ifdef __cplusplus
}
#endif

#endif

/*
 * The operating-system calls the DOS runtime is built on: standard output,
 * the clock and exit use only these.
 *
 * dos_write and dos_exit are each DOS binding's (its dos.cpp), and so is
 * dos_environment_byte (its environment.cpp).  In real
 * mode both are INT 21h through the binding's gateway, and a buffer's
 * address is its offset in DS.  A DPMI client writes through the real-mode
 * gateway too (DPMI function 0300h), with no copying: the image lies in
 * conventional memory, so the buffer's real-mode segment and offset follow
 * from the image's segment; it exits with INT 21h 4Ch in protected mode,
 * which the DPMI host serves.
 *
 * dos_get_date and dos_get_time are the runtime's own (dos_date_time.cpp),
 * the same in both builds: INT 21h through the binding's gateway
 * (call_real_interrupt, platform/hw.h).
 *
 * The host tests put a scripted DOS in place of all five
 * (tests/runtime/fake_dos.cpp).
 */
#ifndef DOS_RUNTIME_OS_CALLS_H
#define DOS_RUNTIME_OS_CALLS_H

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

/* The byte at `offset` of the program's environment block (the PSP's word
 * 2Ch), or 0 past the block's end or when there is no block. */
uint8_t dos_environment_byte(uint16_t offset);

/* INT 21h 4Ch: ends the program with `status`. */
__attribute__((noreturn)) void dos_exit(uint8_t status);

#ifdef __cplusplus
}
#endif

#endif

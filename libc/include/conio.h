/* <conio.h> of the DOS builds: the console without stdio's buffer
 * (libc/dos/console.cpp).  Keys come from the BIOS (INT 16h), so from the
 * BIOS's keyboard buffer: while the library's own keyboard handler is
 * installed (keyboard_install, <gfx/gfx.h>) it holds none.  Output is DOS's
 * (INT 21h 02h), in the order it is made: what printf still holds in its
 * buffer comes later. */
#ifndef _LIBC_CONIO_H
#define _LIBC_CONIO_H

#include "_libc_nothrow.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero when a key is waiting. */
int kbhit(void) _LIBC_NOTHROW;
/* The next key's character, waiting for one, without echo; a key without
 * one (the arrows, F1 ...) gives 0 and its scan code at the next call. */
int getch(void) _LIBC_NOTHROW;
/* getch, and the character echoed with putch. */
int getche(void) _LIBC_NOTHROW;
/* Writes one character (no translation of "\n"); returns it. */
int putch(int c) _LIBC_NOTHROW;
/* Writes the string (no translation of "\n"); returns its last character,
 * or 0 for an empty one. */
int cputs(const char *s) _LIBC_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

/* The configuration header some of newlib's tests include: our C library
 * has the "C" locale only, so no multibyte support is configured. */
#ifndef NEWLIB_SUITE_NEWLIB_H
#define NEWLIB_SUITE_NEWLIB_H

/* A character is one byte (MB_LEN_MAX). */
#define _MB_LEN_MAX 1
#endif

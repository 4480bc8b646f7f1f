/* <ctype.h> of the DOS builds: the "C" locale's classes, ASCII only.  Each
 * takes EOF or an unsigned char's value; EOF and 128..255 are in no class
 * and map to themselves. */
#ifndef _LIBC_CTYPE_H
#define _LIBC_CTYPE_H

#include "_libc_nothrow.h"

#ifdef __cplusplus
extern "C" {
#endif

int isalnum(int c) _LIBC_NOTHROW;
int isalpha(int c) _LIBC_NOTHROW;
int isblank(int c) _LIBC_NOTHROW;
int iscntrl(int c) _LIBC_NOTHROW;
int isdigit(int c) _LIBC_NOTHROW;
int isgraph(int c) _LIBC_NOTHROW;
int islower(int c) _LIBC_NOTHROW;
int isprint(int c) _LIBC_NOTHROW;
int ispunct(int c) _LIBC_NOTHROW;
int isspace(int c) _LIBC_NOTHROW;
int isupper(int c) _LIBC_NOTHROW;
int isxdigit(int c) _LIBC_NOTHROW;
int tolower(int c) _LIBC_NOTHROW;
int toupper(int c) _LIBC_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

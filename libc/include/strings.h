/* <strings.h> of the DOS builds (POSIX): case-blind comparisons in the "C"
 * locale, where only A-Z and a-z differ in case; the other bytes compare
 * as unsigned char, as in strcmp. */
#ifndef _LIBC_STRINGS_H
#define _LIBC_STRINGS_H

#include <stddef.h>

#include "_libc_nothrow.h"

#ifdef __cplusplus
extern "C" {
#endif

int strcasecmp(const char *a, const char *b) _LIBC_NOTHROW;
int strncasecmp(const char *a, const char *b, size_t count) _LIBC_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

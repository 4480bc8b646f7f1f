/* <string.h> of the DOS builds. */
#ifndef _LIBC_STRING_H
#define _LIBC_STRING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void *memset(void *dest, int value, size_t count);
void *memcpy(void *__restrict dest, const void *__restrict src, size_t count);
void *memmove(void *dest, const void *src, size_t count);

/* strerror (string/strerror.cpp): glibc's message for an errno value,
 * "Unknown error N" for another (in a buffer the next such call reuses). */
char *strerror(int errnum);

#ifdef __cplusplus
}
#endif

#endif

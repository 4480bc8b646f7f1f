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

#ifdef __cplusplus
}
#endif

#endif

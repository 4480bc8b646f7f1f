/* <string.h> of the DOS builds: C11's functions with their standard
 * meanings, and the POSIX ones portable code expects (strdup, strndup,
 * strnlen, strtok_r).  memcpy, memmove, memset, memcmp, memchr and strlen
 * are string instructions (string/), the rest newlib's (newlib_sources.cmake);
 * strcoll and strxfrm are those of the "C" locale, strcmp's order and a
 * copy. */
#ifndef _LIBC_STRING_H
#define _LIBC_STRING_H

#include <stddef.h>

#include "_libc_nothrow.h"

#ifdef __cplusplus
extern "C" {
#endif

void *memcpy(void *__restrict dest, const void *__restrict src, size_t count) _LIBC_NOTHROW;
void *memmove(void *dest, const void *src, size_t count) _LIBC_NOTHROW;
void *memset(void *dest, int value, size_t count) _LIBC_NOTHROW;
int memcmp(const void *a, const void *b, size_t count) _LIBC_NOTHROW;
void *memchr(const void *bytes, int value, size_t count) _LIBC_NOTHROW;

char *strcpy(char *__restrict dest, const char *__restrict src) _LIBC_NOTHROW;
char *strncpy(char *__restrict dest, const char *__restrict src, size_t count) _LIBC_NOTHROW;
char *strcat(char *__restrict dest, const char *__restrict src) _LIBC_NOTHROW;
char *strncat(char *__restrict dest, const char *__restrict src, size_t count) _LIBC_NOTHROW;
int strcmp(const char *a, const char *b) _LIBC_NOTHROW;
int strncmp(const char *a, const char *b, size_t count) _LIBC_NOTHROW;
int strcoll(const char *a, const char *b) _LIBC_NOTHROW;
size_t strxfrm(char *__restrict dest, const char *__restrict src, size_t count) _LIBC_NOTHROW;
char *strchr(const char *text, int character) _LIBC_NOTHROW;
char *strrchr(const char *text, int character) _LIBC_NOTHROW;
size_t strspn(const char *text, const char *accept) _LIBC_NOTHROW;
size_t strcspn(const char *text, const char *reject) _LIBC_NOTHROW;
char *strpbrk(const char *text, const char *accept) _LIBC_NOTHROW;
char *strstr(const char *haystack, const char *needle) _LIBC_NOTHROW;
/* Keeps its place between calls in one static pointer: strtok_r for code
 * that splits two strings at once. */
char *strtok(char *__restrict text, const char *__restrict delimiters) _LIBC_NOTHROW;
size_t strlen(const char *text) _LIBC_NOTHROW;

/* POSIX.  strdup and strndup copy into the heap: NULL, errno ENOMEM, when
 * it is full. */
char *strdup(const char *text) _LIBC_NOTHROW;
char *strndup(const char *text, size_t count) _LIBC_NOTHROW;
size_t strnlen(const char *text, size_t count) _LIBC_NOTHROW;
char *strtok_r(char *__restrict text, const char *__restrict delimiters,
               char **__restrict place) _LIBC_NOTHROW;

/* strerror (string/strerror.cpp): glibc's message for an errno value,
 * "Unknown error N" for another (in a buffer the next such call reuses). */
char *strerror(int errnum) _LIBC_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

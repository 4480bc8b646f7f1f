/* <wchar.h> of the DOS builds, in the "C" locale, as glibc's: a multibyte
 * character is one ASCII byte, and a byte of 128..255 or a wide character
 * past 127 is an encoding error (EILSEQ, (size_t)-1, WEOF).  wchar_t is 32
 * bits.  The string functions are newlib's (wcsxfrm ours: a copy), the
 * conversions ours (wchar/).  The wide streams read and write the byte
 * streams of <stdio.h> a character a byte; fwide records a stream's
 * orientation, which the wide functions set to wide. */
#ifndef _LIBC_WCHAR_H
#define _LIBC_WCHAR_H

#include "_libc_wint.h"
#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* As <stdint.h> has them, where it came first. */
#ifndef WCHAR_MIN
#define WCHAR_MIN __WCHAR_MIN__
#define WCHAR_MAX __WCHAR_MAX__
#endif

/* No conversion has a state in the "C" locale: all are initial. */
typedef struct {
    int __unused_state;
} mbstate_t;

typedef struct dos_stream FILE;
struct tm;

/* Strings and arrays of wide characters. */
wchar_t *wcscpy(wchar_t *__restrict dest, const wchar_t *__restrict src) _LIBC_NOTHROW;
wchar_t *wcsncpy(wchar_t *__restrict dest, const wchar_t *__restrict src, size_t count) _LIBC_NOTHROW;
wchar_t *wcscat(wchar_t *__restrict dest, const wchar_t *__restrict src) _LIBC_NOTHROW;
wchar_t *wcsncat(wchar_t *__restrict dest, const wchar_t *__restrict src, size_t count) _LIBC_NOTHROW;
int wcscmp(const wchar_t *a, const wchar_t *b) _LIBC_NOTHROW;
int wcsncmp(const wchar_t *a, const wchar_t *b, size_t count) _LIBC_NOTHROW;
int wcscoll(const wchar_t *a, const wchar_t *b) _LIBC_NOTHROW;
size_t wcsxfrm(wchar_t *__restrict dest, const wchar_t *__restrict src, size_t count) _LIBC_NOTHROW;
wchar_t *wcschr(const wchar_t *text, wchar_t character) _LIBC_NOTHROW;
wchar_t *wcsrchr(const wchar_t *text, wchar_t character) _LIBC_NOTHROW;
size_t wcsspn(const wchar_t *text, const wchar_t *accept) _LIBC_NOTHROW;
size_t wcscspn(const wchar_t *text, const wchar_t *reject) _LIBC_NOTHROW;
wchar_t *wcspbrk(const wchar_t *text, const wchar_t *accept) _LIBC_NOTHROW;
wchar_t *wcsstr(const wchar_t *__restrict haystack, const wchar_t *__restrict needle) _LIBC_NOTHROW;
wchar_t *wcstok(wchar_t *__restrict text, const wchar_t *__restrict delimiters,
                wchar_t **__restrict place) _LIBC_NOTHROW;
size_t wcslen(const wchar_t *text) _LIBC_NOTHROW;
wchar_t *wmemcpy(wchar_t *__restrict dest, const wchar_t *__restrict src, size_t count) _LIBC_NOTHROW;
wchar_t *wmemmove(wchar_t *dest, const wchar_t *src, size_t count) _LIBC_NOTHROW;
wchar_t *wmemset(wchar_t *dest, wchar_t value, size_t count) _LIBC_NOTHROW;
int wmemcmp(const wchar_t *a, const wchar_t *b, size_t count) _LIBC_NOTHROW;
wchar_t *wmemchr(const wchar_t *array, wchar_t value, size_t count) _LIBC_NOTHROW;

/* Conversions between bytes and wide characters. */
wint_t btowc(int c) _LIBC_NOTHROW;
int wctob(wint_t c) _LIBC_NOTHROW;
int mbsinit(const mbstate_t *state) _LIBC_NOTHROW;
size_t mbrlen(const char *__restrict bytes, size_t count, mbstate_t *__restrict state) _LIBC_NOTHROW;
size_t mbrtowc(wchar_t *__restrict wide, const char *__restrict bytes, size_t count,
               mbstate_t *__restrict state) _LIBC_NOTHROW;
size_t wcrtomb(char *__restrict bytes, wchar_t wide, mbstate_t *__restrict state) _LIBC_NOTHROW;
size_t mbsrtowcs(wchar_t *__restrict dest, const char **__restrict src, size_t count,
                 mbstate_t *__restrict state) _LIBC_NOTHROW;
size_t wcsrtombs(char *__restrict dest, const wchar_t **__restrict src, size_t count,
                 mbstate_t *__restrict state) _LIBC_NOTHROW;

/* Wide streams. */
wint_t fgetwc(FILE *stream);
wchar_t *fgetws(wchar_t *__restrict line, int size, FILE *__restrict stream);
wint_t fputwc(wchar_t c, FILE *stream);
int fputws(const wchar_t *__restrict text, FILE *__restrict stream);
int fwide(FILE *stream, int mode);
wint_t getwc(FILE *stream);
wint_t getwchar(void);
wint_t putwc(wchar_t c, FILE *stream);
wint_t putwchar(wchar_t c);
wint_t ungetwc(wint_t c, FILE *stream);

/* Wide formatted output: printf's conversions (its engine's), with %lc and
 * %ls taking wide characters and %c and %s bytes. */
int fwprintf(FILE *__restrict stream, const wchar_t *__restrict format, ...);
int swprintf(wchar_t *__restrict buffer, size_t size, const wchar_t *__restrict format, ...);
int vfwprintf(FILE *__restrict stream, const wchar_t *__restrict format, va_list args);
int vswprintf(wchar_t *__restrict buffer, size_t size, const wchar_t *__restrict format, va_list args);
int vwprintf(const wchar_t *__restrict format, va_list args);
int wprintf(const wchar_t *__restrict format, ...);

/* Wide formatted input (over the scanf engine). */
int fwscanf(FILE *__restrict stream, const wchar_t *__restrict format, ...);
int swscanf(const wchar_t *__restrict text, const wchar_t *__restrict format, ...);
int vfwscanf(FILE *__restrict stream, const wchar_t *__restrict format, va_list args);
int vswscanf(const wchar_t *__restrict text, const wchar_t *__restrict format, va_list args);
int vwscanf(const wchar_t *__restrict format, va_list args);
int wscanf(const wchar_t *__restrict format, ...);

/* Times (over strftime). */
size_t wcsftime(wchar_t *__restrict text, size_t size, const wchar_t *__restrict format,
                const struct tm *__restrict time) _LIBC_NOTHROW;

/* ---- numeric conversions (stdlib/wcstol.cpp, wcstod.cpp): read as their
 * narrow forms read ---- */
long wcstol(const wchar_t *__restrict text, wchar_t **__restrict end, int base) _LIBC_NOTHROW;
long long wcstoll(const wchar_t *__restrict text, wchar_t **__restrict end, int base) _LIBC_NOTHROW;
unsigned long wcstoul(const wchar_t *__restrict text, wchar_t **__restrict end, int base) _LIBC_NOTHROW;
unsigned long long wcstoull(const wchar_t *__restrict text, wchar_t **__restrict end, int base) _LIBC_NOTHROW;
double wcstod(const wchar_t *__restrict text, wchar_t **__restrict end) _LIBC_NOTHROW;
float wcstof(const wchar_t *__restrict text, wchar_t **__restrict end) _LIBC_NOTHROW;
long double wcstold(const wchar_t *__restrict text, wchar_t **__restrict end) _LIBC_NOTHROW;
/* ---- end of numeric conversions ---- */

#ifdef __cplusplus
}
#endif

#endif

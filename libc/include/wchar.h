/* <wchar.h> of the DOS builds: so far wchar_t, wint_t, WEOF and the
 * conversions of wide text to numbers (stdlib/wcstol.cpp, wcstod.cpp),
 * read as their narrow forms read ("C" locale). */
#ifndef _LIBC_WCHAR_H
#define _LIBC_WCHAR_H

#include <stddef.h>

#ifdef __cplusplus
#define _LIBC_WCHAR_NOTHROW noexcept
extern "C" {
#else
#define _LIBC_WCHAR_NOTHROW
#endif

typedef __WINT_TYPE__ wint_t;
#define WEOF ((wint_t)-1)

/* --- Numbers from wide text (stdlib/wcstol.cpp, stdlib/wcstod.cpp) --- */
long wcstol(const wchar_t *__restrict text, wchar_t **__restrict end, int base) _LIBC_WCHAR_NOTHROW;
long long wcstoll(const wchar_t *__restrict text, wchar_t **__restrict end, int base) _LIBC_WCHAR_NOTHROW;
unsigned long wcstoul(const wchar_t *__restrict text, wchar_t **__restrict end, int base) _LIBC_WCHAR_NOTHROW;
unsigned long long wcstoull(const wchar_t *__restrict text, wchar_t **__restrict end,
                            int base) _LIBC_WCHAR_NOTHROW;
double wcstod(const wchar_t *__restrict text, wchar_t **__restrict end) _LIBC_WCHAR_NOTHROW;
float wcstof(const wchar_t *__restrict text, wchar_t **__restrict end) _LIBC_WCHAR_NOTHROW;
long double wcstold(const wchar_t *__restrict text, wchar_t **__restrict end) _LIBC_WCHAR_NOTHROW;
/* --- end of numbers from wide text --- */

#ifdef __cplusplus
}
#endif

#endif

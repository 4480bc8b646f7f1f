/* <wctype.h> of the DOS builds: the "C" locale's wide classes and case
 * mappings, those of <ctype.h> for 0..127 (as glibc's "C" locale has
 * them): every other value, WEOF too, is in no class and maps to itself.
 * wctype and wctrans know C's names ("alnum" ... "xdigit"; "tolower",
 * "toupper") and give 0 for any other, which iswctype and towctrans take as
 * no class and no mapping. */
#ifndef _LIBC_WCTYPE_H
#define _LIBC_WCTYPE_H

#include "_libc_wint.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned long wctype_t;
typedef int wctrans_t;

int iswalnum(wint_t c) _LIBC_NOTHROW;
int iswalpha(wint_t c) _LIBC_NOTHROW;
int iswblank(wint_t c) _LIBC_NOTHROW;
int iswcntrl(wint_t c) _LIBC_NOTHROW;
int iswdigit(wint_t c) _LIBC_NOTHROW;
int iswgraph(wint_t c) _LIBC_NOTHROW;
int iswlower(wint_t c) _LIBC_NOTHROW;
int iswprint(wint_t c) _LIBC_NOTHROW;
int iswpunct(wint_t c) _LIBC_NOTHROW;
int iswspace(wint_t c) _LIBC_NOTHROW;
int iswupper(wint_t c) _LIBC_NOTHROW;
int iswxdigit(wint_t c) _LIBC_NOTHROW;
int iswctype(wint_t c, wctype_t description) _LIBC_NOTHROW;
wctype_t wctype(const char *name) _LIBC_NOTHROW;
wint_t towlower(wint_t c) _LIBC_NOTHROW;
wint_t towupper(wint_t c) _LIBC_NOTHROW;
wint_t towctrans(wint_t c, wctrans_t description) _LIBC_NOTHROW;
wctrans_t wctrans(const char *name) _LIBC_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

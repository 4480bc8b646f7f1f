/* <locale.h> of the DOS builds: "C" is the only locale.  setlocale takes
 * "C", "POSIX" and "" (the environment's, which is "C" too) for any
 * category and answers "C"; a null locale asks and also answers "C"; any
 * other name, or an unknown category, gives a null pointer.  localeconv
 * gives the "C" locale's values: "." and empty strings, CHAR_MAX for the
 * numbers. */
#ifndef _LIBC_LOCALE_H
#define _LIBC_LOCALE_H

#include <stddef.h>

#include "_libc_nothrow.h"

#ifdef __cplusplus
extern "C" {
#endif

/* glibc's numbers. */
#define LC_CTYPE 0
#define LC_NUMERIC 1
#define LC_TIME 2
#define LC_COLLATE 3
#define LC_MONETARY 4
#define LC_MESSAGES 5
#define LC_ALL 6

struct lconv {
    char *decimal_point;
    char *thousands_sep;
    char *grouping;
    char *mon_decimal_point;
    char *mon_thousands_sep;
    char *mon_grouping;
    char *positive_sign;
    char *negative_sign;
    char *currency_symbol;
    char frac_digits;
    char p_cs_precedes;
    char n_cs_precedes;
    char p_sep_by_space;
    char n_sep_by_space;
    char p_sign_posn;
    char n_sign_posn;
    char *int_curr_symbol;
    char int_frac_digits;
    char int_p_cs_precedes;
    char int_n_cs_precedes;
    char int_p_sep_by_space;
    char int_n_sep_by_space;
    char int_p_sign_posn;
    char int_n_sign_posn;
};

char *setlocale(int category, const char *locale) _LIBC_NOTHROW;
struct lconv *localeconv(void) _LIBC_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

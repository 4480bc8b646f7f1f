/* wint_t and WEOF, which <wchar.h> and <wctype.h> both define. */
#ifndef _LIBC_WINT_H
#define _LIBC_WINT_H

typedef __WINT_TYPE__ wint_t;
#define WEOF ((wint_t)-1)

#include "_libc_nothrow.h"

#endif

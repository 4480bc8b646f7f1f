/* _LIBC_NOTHROW, which every header of the C library puts on its
 * functions: in C++ they do not throw, as the standard's declarations say,
 * so that they agree with them whichever comes first. */
#ifndef _LIBC_NOTHROW_H
#define _LIBC_NOTHROW_H

#if defined(__cplusplus) && __cplusplus >= 201103L
#define _LIBC_NOTHROW noexcept
#elif defined(__cplusplus)
/* C++98 (libstdc++'s c++98 sources are compiled so) has no noexcept. */
#define _LIBC_NOTHROW throw()
#else
#define _LIBC_NOTHROW
#endif

#endif

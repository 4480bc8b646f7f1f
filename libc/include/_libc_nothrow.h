/* _LIBC_NOTHROW, which every header of the C library puts on its
 * functions: in C++ they do not throw, as the standard's declarations say,
 * so that they agree with them whichever comes first. */
#ifndef _LIBC_NOTHROW_H
#define _LIBC_NOTHROW_H

#ifdef __cplusplus
#define _LIBC_NOTHROW noexcept
#else
#define _LIBC_NOTHROW
#endif

#endif

/* What newlib's qsort takes from <sys/cdefs.h>: __unused, for a parameter
 * it need not read. */
#ifndef _LIBC_NEWLIB_SYS_CDEFS_H
#define _LIBC_NEWLIB_SYS_CDEFS_H
#define __unused __attribute__((__unused__))
#endif

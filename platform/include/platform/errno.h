/* The program's errno with EDOM, ERANGE and the file functions' codes
 * (ENOENT, EACCES, ENOSPC, ...): the host C library's on the simulated PC,
 * the DOS runtime's in the DOS builds (<errno.h>). */
#ifndef PLATFORM_ERRNO_H
#define PLATFORM_ERRNO_H

#if __has_include(<errno.h>)
#include <errno.h>
#else
#include <errno.h>
#endif

#endif

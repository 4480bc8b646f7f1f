/* errno in the DOS builds: one int of the DOS runtime
 * (platform/dos/runtime/errno.cpp), 0 at start-up, set by the library
 * functions that report an error and never cleared by them.  The values are
 * the ones Linux and most C libraries use. */
#ifndef PLATFORM_DOS_ERRNO_H
#define PLATFORM_DOS_ERRNO_H

#ifdef __cplusplus
extern "C" {
#endif

extern int errno;

#ifdef __cplusplus
}
#endif

/* An argument outside the function's domain (sqrt(-1), fmod(x, 0)). */
#define EDOM 33
/* A result too large or too small for its type (exp(1000), exp(-1000)). */
#define ERANGE 34

#endif

/* What the program's C runtime offers it: formatted output on standard
 * output, exit and atexit.  In the DOS builds that is the DOS runtime
 * (platform/dos/runtime): printf in DOS text mode, so "\n" leaves as CR LF,
 * and at least 32 atexit registrations; on the simulated PC it is the host
 * C library. */
#ifndef PLATFORM_RUNTIME_H
#define PLATFORM_RUNTIME_H

/* In C++ these do not throw, as the C library's own declarations say, so
 * that they agree with them whichever comes first. */
#ifdef __cplusplus
#define PLATFORM_RUNTIME_NOTHROW noexcept
#else
#define PLATFORM_RUNTIME_NOTHROW
#endif

#ifdef __cplusplus
extern "C" {
#endif

int printf(const char *format, ...);

/* Runs the functions registered with atexit and the destructors of static
 * objects, the last registered first, flushes standard output and ends the
 * program with the status's low 8 bits. */
__attribute__((noreturn)) void exit(int status) PLATFORM_RUNTIME_NOTHROW;

/* Returns 0, or nonzero when no more can be registered. */
int atexit(void (*function)(void)) PLATFORM_RUNTIME_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

/* What the program's C runtime offers it: formatted output on standard
 * output.  In the DOS builds that is the DOS runtime's printf
 * (platform/dos/runtime), in DOS text mode, so "\n" leaves as CR LF; on the
 * simulated PC it is the host C library's. */
#ifndef PLATFORM_RUNTIME_H
#define PLATFORM_RUNTIME_H

#ifdef __cplusplus
extern "C" {
#endif

int printf(const char *format, ...);

#ifdef __cplusplus
}
#endif

#endif

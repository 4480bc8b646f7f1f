/* What the C runtime offers programs: formatted output on standard output
 * (in the DOS builds in text mode, so "\n" leaves as CR LF; on the simulated
 * PC the host's C library). */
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

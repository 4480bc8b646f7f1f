/* What the program's C runtime offers the benchmark: formatted output on
 * standard output (in DOS text mode, so "\n" leaves as CR LF). */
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

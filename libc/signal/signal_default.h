/*
 * The default action of a raised signal: one line on standard error,
 * "PROG: abnormal program termination" for SIGABRT, the signal's name as
 * glibc words it for the others ("PROG: Floating point exception"), then
 * the end with status 3, as DOS C compilers end an abort, the streams not
 * flushed and no exit handlers run.
 */
#ifndef LIBC_SIGNAL_DEFAULT_H
#define LIBC_SIGNAL_DEFAULT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SIGNAL_DEFAULT_STATUS 3

__attribute__((noreturn)) void signal_default_action(int sig);

/* Its line alone. */
void signal_default_line(int sig);

/* abort's end, for the function whose frame is `frame` (its saved frame
 * pointer, then its return address): abort's own, or a failed assert's,
 * which names the caller of __assert_fail. */
__attribute__((noreturn)) void abort_from(const void *frame);

/* The program's name, then `length` bytes of `text`, on standard error. */
void report_to_stderr(const char *text, uint16_t length);

#ifdef __cplusplus
}
#endif

#endif

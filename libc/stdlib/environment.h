/*
 * The program's DOS environment: the block of "NAME=value" strings, each
 * ended by a zero byte, with an empty string after the last, whose segment
 * (a selector under DPMI) the PSP holds at 2Ch.  It lies outside the
 * program's own memory in both builds, so the runtime reads it a byte at a
 * time through the binding (dos_environment_byte, os_calls.h).
 */
#ifndef DOS_RUNTIME_ENVIRONMENT_H
#define DOS_RUNTIME_ENVIRONMENT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Whether a variable `name` is set, whatever its value.  Names are
 * compared as they are: DOS's SET stores them in capitals. */
int dos_environment_has(const char *name);

#ifdef __cplusplus
}
#endif

#endif

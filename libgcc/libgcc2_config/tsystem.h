/*
 * The system headers libgcc2.c asks for, in a build with no C library
 * under it (inhibit_libc): the compiler's own, and abort, which the
 * -ftrapv helpers (__addvsi3, __mulvdi3, ...) call on an overflow, as the
 * report of integer_overflow.cpp.
 */
#ifndef DOS_INTEGER_TSYSTEM_H
#define DOS_INTEGER_TSYSTEM_H

#include <float.h>
#include <limits.h>
#include <stddef.h>

__attribute__((noreturn)) void integer_overflow_report(void);
#define abort() integer_overflow_report()

#endif

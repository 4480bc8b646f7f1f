/*
 * The system headers libgcc's unwinder asks for: our C library's.  It
 * allocates the sorted tables of frames with malloc, copies with memcpy
 * and ends a corrupt unwind with abort.
 */
#ifndef DOS_UNWIND_TSYSTEM_H
#define DOS_UNWIND_TSYSTEM_H

#include <float.h>
#include <limits.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

/* What GCC's own tsystem.h and ansidecl.h give its sources. */
#define alloca(x) __builtin_alloca(x)
#define ATTRIBUTE_UNUSED __attribute__((__unused__))
#define gcc_assert(EXPR) ((void)(!(EXPR) ? abort(), 0 : 0))
#define gcc_unreachable() (abort())

#endif

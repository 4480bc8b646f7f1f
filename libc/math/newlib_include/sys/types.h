/* The <sys/types.h> newlib's libm sources are compiled against: the two
 * fixed-width types they take from it. */
#ifndef DOS_MATH_NEWLIB_SYS_TYPES_H
#define DOS_MATH_NEWLIB_SYS_TYPES_H

#include <stdint.h>

typedef int32_t __int32_t;
typedef uint32_t __uint32_t;

#endif

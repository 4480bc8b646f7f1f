/* The program's <math.h>: sqrt, sin, cos, tan, atan, atan2, exp, log, pow,
 * floor, ceil, fabs, fmod, copysign and scalbn, in double and in float
 * (sqrtf, sinf, ...), M_PI and the other M_ constants, HUGE_VAL, INFINITY,
 * NAN, isnan, isinf, isfinite and signbit.  On the simulated PC that is
 * the host C library's <math.h> (`platform` links the host's libm); in the
 * DOS builds it is the DOS math library's (platform/dos/math, newlib's
 * libm), declared by <math.h>, which sets errno
 * (<platform/errno.h>) as C describes. */
#ifndef PLATFORM_MATH_H
#define PLATFORM_MATH_H

#if __has_include(<math.h>)
#include <math.h>
#else
#include <math.h>
#endif

#endif

/* sqrt: fdlibm's bit-by-bit square root (__ieee754_sqrt, newlib's e_sqrt.c),
 * correctly rounded, with errno EDOM for a negative argument (the result is
 * then a NaN). */
#include <platform/dos/errno.h>
#include <platform/dos/math.h>

double __ieee754_sqrt(double x);

double sqrt(double x)
{
    if (x < 0)  // false for -0 and for a NaN
        errno = EDOM;
    return __ieee754_sqrt(x);
}

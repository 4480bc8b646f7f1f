/* sqrt and sqrtf: fdlibm's bit-by-bit square roots (__ieee754_sqrt and
 * __ieee754_sqrtf, newlib's e_sqrt.c and ef_sqrt.c), correctly rounded,
 * with errno EDOM for a negative argument (the result is then a NaN). */
#include <platform/dos/errno.h>
#include <platform/dos/math.h>

double __ieee754_sqrt(double x);
float __ieee754_sqrtf(float x);

double sqrt(double x)
{
    if (x < 0)  // false for -0 and for a NaN
        errno = EDOM;
    return __ieee754_sqrt(x);
}

float sqrtf(float x)
{
    if (x < 0)
        errno = EDOM;
    return __ieee754_sqrtf(x);
}

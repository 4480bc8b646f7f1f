/* remainder: fdlibm's exact one (__ieee754_remainder, newlib's
 * e_remainder.c, and the float form), with errno EDOM for y = 0 or an
 * infinite x when neither is a NaN (the result is then a NaN).  remquo is
 * newlib's own, which like glibc's sets no errno. */
#include <errno.h>
#include <math.h>

double __ieee754_remainder(double x, double y);
float __ieee754_remainderf(float x, float y);

double remainder(double x, double y)
{
    if (!isnan(x) && !isnan(y) && (y == 0 || isinf(x)))
        errno = EDOM;
    return __ieee754_remainder(x, y);
}

float remainderf(float x, float y)
{
    if (!isnan(x) && !isnan(y) && (y == 0 || isinf(x)))
        errno = EDOM;
    return __ieee754_remainderf(x, y);
}

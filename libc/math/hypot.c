/* hypot: fdlibm's (__ieee754_hypot, newlib's e_hypot.c, and the float
 * form), with errno ERANGE when the result of finite x and y overflows. */
#include <errno.h>
#include <math.h>

double __ieee754_hypot(double x, double y);
float __ieee754_hypotf(float x, float y);

double hypot(double x, double y)
{
    const double result = __ieee754_hypot(x, y);
    if (isinf(result) && isfinite(x) && isfinite(y))
        errno = ERANGE;
    return result;
}

float hypotf(float x, float y)
{
    const float result = __ieee754_hypotf(x, y);
    if (isinf(result) && isfinite(x) && isfinite(y))
        errno = ERANGE;
    return result;
}

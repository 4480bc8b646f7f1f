/* sin, cos and tan: fdlibm's (newlib's s_sin.c, s_cos.c and s_tan.c, built
 * under the names __fdlibm_sin, __fdlibm_cos and __fdlibm_tan), with errno
 * EDOM for an infinite argument (the result is then a NaN).  tanf is tan
 * rounded to float: newlib's own (sf_tan.c) is thousands of ulps off near
 * the poles; one rounding of a double within 1 ulp leaves it within 1 ulp
 * in float.  sinf and cosf are Arm's, which set errno themselves. */
#include <errno.h>
#include <math.h>

double __fdlibm_sin(double x);
double __fdlibm_cos(double x);
double __fdlibm_tan(double x);

double sin(double x)
{
    if (isinf(x))
        errno = EDOM;
    return __fdlibm_sin(x);
}

double cos(double x)
{
    if (isinf(x))
        errno = EDOM;
    return __fdlibm_cos(x);
}

double tan(double x)
{
    if (isinf(x))
        errno = EDOM;
    return __fdlibm_tan(x);
}

float tanf(float x) { return (float)tan(x); }

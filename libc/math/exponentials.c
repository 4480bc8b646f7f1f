/* expm1: fdlibm's (newlib's s_expm1.c and sf_expm1.c, built as
 * __fdlibm_expm1 and __fdlibm_expm1f), with errno ERANGE when a finite x
 * overflows.  exp2 is Arm's, which sets errno itself. */
#include <errno.h>
#include <math.h>

double __fdlibm_expm1(double x);
float __fdlibm_expm1f(float x);

double expm1(double x)
{
    const double result = __fdlibm_expm1(x);
    if (isinf(result) && isfinite(x))
        errno = ERANGE;
    return result;
}

float expm1f(float x)
{
    const float result = __fdlibm_expm1f(x);
    if (isinf(result) && isfinite(x))
        errno = ERANGE;
    return result;
}

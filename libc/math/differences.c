/* fdim: newlib's (s_fdim.c and sf_fdim.c, built as __fdlibm_fdim and
 * __fdlibm_fdimf), with errno ERANGE when the difference of finite x and y
 * overflows. */
#include <errno.h>
#include <math.h>

double __fdlibm_fdim(double x, double y);
float __fdlibm_fdimf(float x, float y);

double fdim(double x, double y)
{
    const double result = __fdlibm_fdim(x, y);
    if (isinf(result) && isfinite(x) && isfinite(y))
        errno = ERANGE;
    return result;
}

float fdimf(float x, float y)
{
    const float result = __fdlibm_fdimf(x, y);
    if (isinf(result) && isfinite(x) && isfinite(y))
        errno = ERANGE;
    return result;
}

/* nextafter: newlib's (s_nextafter.c and sf_nextafter.c, built as
 * __fdlibm_nextafter and __fdlibm_nextafterf), but y itself when x equals
 * y (C: so nextafter(0, -0) is -0, where newlib gives x), and glibc's
 * errno: ERANGE when a step from a finite x gives an infinity, or a step
 * from a nonzero x gives a subnormal or 0.  A NaN gives x's, or else y's,
 * quieted: newlib's x + y leaves to the compiler which one wins. */
#include <errno.h>
#include <math.h>

double __fdlibm_nextafter(double x, double y);
float __fdlibm_nextafterf(float x, float y);

double nextafter(double x, double y)
{
    if (isnan(x) || isnan(y))
        return isnan(x) ? x + x : y + y;
    if (x == y)
        return y;
    const double result = __fdlibm_nextafter(x, y);
    if (isfinite(x) && (isinf(result) || (x != 0 && !isnormal(result))))
        errno = ERANGE;
    return result;
}

float nextafterf(float x, float y)
{
    if (isnan(x) || isnan(y))
        return isnan(x) ? x + x : y + y;
    if (x == y)
        return y;
    const float result = __fdlibm_nextafterf(x, y);
    if (isfinite(x) && (isinf(result) || (x != 0 && !isnormal(result))))
        errno = ERANGE;
    return result;
}

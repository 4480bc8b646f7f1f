/* fdim and fdimf, ours: newlib's give +infinity for fdim(-infinity, y)
 * and fdim(infinity, infinity).  x - y when x > y, otherwise +0; x's NaN,
 * or else y's (x + y would leave the choice to the compiler); errno ERANGE
 * when the difference of finite x and y overflows. */
#include <errno.h>
#include <math.h>

double fdim(double x, double y)
{
    if (isnan(x) || isnan(y))
        return isnan(x) ? x + x : y + y;
    if (!(x > y))
        return 0;
    const double result = x - y;
    if (isinf(result) && isfinite(x) && isfinite(y))
        errno = ERANGE;
    return result;
}

float fdimf(float x, float y)
{
    if (isnan(x) || isnan(y))
        return isnan(x) ? x + x : y + y;
    if (!(x > y))
        return 0;
    const float result = x - y;
    if (isinf(result) && isfinite(x) && isfinite(y))
        errno = ERANGE;
    return result;
}

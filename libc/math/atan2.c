/* atan2 and atan2f: fdlibm's (__ieee754_atan2 and __ieee754_atan2f,
 * newlib's e_atan2.c and ef_atan2.c), with errno ERANGE when the angle
 * underflows to 0 (y nonzero, x finite and far larger). */
#include <errno.h>
#include <math.h>

double __ieee754_atan2(double y, double x);
float __ieee754_atan2f(float y, float x);

double atan2(double y, double x)
{
    const double angle = __ieee754_atan2(y, x);
    if (angle == 0 && y != 0 && isfinite(x))
        errno = ERANGE;
    return angle;
}

float atan2f(float y, float x)
{
    const float angle = __ieee754_atan2f(y, x);
    if (angle == 0 && y != 0 && isfinite(x))
        errno = ERANGE;
    return angle;
}

/* atan2: fdlibm's (__ieee754_atan2, newlib's e_atan2.c), with errno ERANGE
 * when the angle underflows to 0 (y nonzero, x finite and far larger). */
#include <platform/dos/errno.h>
#include <platform/dos/math.h>

double __ieee754_atan2(double y, double x);

double atan2(double y, double x)
{
    const double angle = __ieee754_atan2(y, x);
    if (angle == 0 && y != 0 && isfinite(x))
        errno = ERANGE;
    return angle;
}

/* fmod and fmodf: fdlibm's exact remainders (__ieee754_fmod and
 * __ieee754_fmodf, newlib's e_fmod.c and ef_fmod.c), with errno EDOM for
 * fmod(x, 0) and fmod(infinity, y) when neither argument is a NaN (the
 * result is then a NaN). */
#include <errno.h>
#include <math.h>

double __ieee754_fmod(double x, double y);
float __ieee754_fmodf(float x, float y);

double fmod(double x, double y)
{
    if (!isnan(x) && !isnan(y) && (y == 0 || isinf(x)))
        errno = EDOM;
    return __ieee754_fmod(x, y);
}

float fmodf(float x, float y)
{
    if (!isnan(x) && !isnan(y) && (y == 0 || isinf(x)))
        errno = EDOM;
    return __ieee754_fmodf(x, y);
}

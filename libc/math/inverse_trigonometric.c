/* asin and acos: fdlibm's (__ieee754_asin, __ieee754_acos, newlib's
 * e_asin.c, e_acos.c and their float forms), with errno EDOM for |x| > 1
 * (the result is then a NaN). */
#include <errno.h>
#include <math.h>

double __ieee754_asin(double x);
double __ieee754_acos(double x);
float __ieee754_asinf(float x);
float __ieee754_acosf(float x);

double asin(double x)
{
    if (fabs(x) > 1)  // false for a NaN
        errno = EDOM;
    return __ieee754_asin(x);
}

double acos(double x)
{
    if (fabs(x) > 1)
        errno = EDOM;
    return __ieee754_acos(x);
}

float asinf(float x)
{
    if (fabsf(x) > 1)
        errno = EDOM;
    return __ieee754_asinf(x);
}

float acosf(float x)
{
    if (fabsf(x) > 1)
        errno = EDOM;
    return __ieee754_acosf(x);
}

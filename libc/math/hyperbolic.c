/* sinh, cosh, acosh and atanh: fdlibm's (__ieee754_sinh ..., newlib's
 * e_sinh.c, e_cosh.c, e_acosh.c, e_atanh.c and their float forms), with
 * errno: ERANGE when sinh or cosh of a finite x overflows, EDOM for acosh
 * of x < 1 and atanh of |x| > 1 (a NaN), ERANGE for atanh(+-1) (a pole:
 * an infinity).  tanh and asinh are newlib's own, with nothing to report. */
#include <errno.h>
#include <math.h>

double __ieee754_sinh(double x);
double __ieee754_cosh(double x);
double __ieee754_acosh(double x);
double __ieee754_atanh(double x);
float __ieee754_sinhf(float x);
float __ieee754_coshf(float x);
float __ieee754_acoshf(float x);
float __ieee754_atanhf(float x);

double sinh(double x)
{
    const double result = __ieee754_sinh(x);
    if (isinf(result) && isfinite(x))
        errno = ERANGE;
    return result;
}

double cosh(double x)
{
    const double result = __ieee754_cosh(x);
    if (isinf(result) && isfinite(x))
        errno = ERANGE;
    return result;
}

double acosh(double x)
{
    if (x < 1)
        errno = EDOM;
    return __ieee754_acosh(x);
}

double atanh(double x)
{
    if (fabs(x) > 1)
        errno = EDOM;
    else if (fabs(x) == 1)
        errno = ERANGE;
    return __ieee754_atanh(x);
}

float sinhf(float x)
{
    const float result = __ieee754_sinhf(x);
    if (isinf(result) && isfinite(x))
        errno = ERANGE;
    return result;
}

float coshf(float x)
{
    const float result = __ieee754_coshf(x);
    if (isinf(result) && isfinite(x))
        errno = ERANGE;
    return result;
}

float acoshf(float x)
{
    if (x < 1)
        errno = EDOM;
    return __ieee754_acoshf(x);
}

float atanhf(float x)
{
    if (fabsf(x) > 1)
        errno = EDOM;
    else if (fabsf(x) == 1)
        errno = ERANGE;
    return __ieee754_atanhf(x);
}

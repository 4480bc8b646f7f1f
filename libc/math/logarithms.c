/* log10, log1p and ilogb: fdlibm's (__ieee754_log10 of newlib's e_log10.c,
 * s_log1p.c and s_ilogb.c built as __fdlibm_log1p and __fdlibm_ilogb, and
 * their float forms), with errno: EDOM for log10 of x < 0 and log1p of
 * x < -1 (a NaN), ERANGE for log10(0) and log1p(-1) (a pole: -infinity),
 * EDOM for ilogb of 0, an infinity or a NaN, as glibc.  log2 is Arm's and
 * logb newlib's own. */
#include <errno.h>
#include <math.h>

double __ieee754_log10(double x);
double __fdlibm_log1p(double x);
int __fdlibm_ilogb(double x);
float __ieee754_log10f(float x);
float __fdlibm_log1pf(float x);
int __fdlibm_ilogbf(float x);

double log10(double x)
{
    if (x < 0)
        errno = EDOM;
    else if (x == 0)
        errno = ERANGE;
    return __ieee754_log10(x);
}

double log1p(double x)
{
    if (x < -1)
        errno = EDOM;
    else if (x == -1)
        errno = ERANGE;
    return __fdlibm_log1p(x);
}

int ilogb(double x)
{
    if (x == 0 || !isfinite(x))
        errno = EDOM;
    return __fdlibm_ilogb(x);
}

float log10f(float x)
{
    if (x < 0)
        errno = EDOM;
    else if (x == 0)
        errno = ERANGE;
    return __ieee754_log10f(x);
}

float log1pf(float x)
{
    if (x < -1)
        errno = EDOM;
    else if (x == -1)
        errno = ERANGE;
    return __fdlibm_log1pf(x);
}

int ilogbf(float x)
{
    if (x == 0 || !isfinite(x))
        errno = EDOM;
    return __fdlibm_ilogbf(x);
}

/* sin, cos and tan: fdlibm's (newlib's s_sin.c, s_cos.c and s_tan.c, built
 * under the names __fdlibm_sin, __fdlibm_cos and __fdlibm_tan), with errno
 * EDOM for an infinite argument (the result is then a NaN). */
#include <platform/dos/errno.h>
#include <platform/dos/math.h>

double __fdlibm_sin(double x);
double __fdlibm_cos(double x);
double __fdlibm_tan(double x);

static void check_domain(double x)
{
    if (isinf(x))
        errno = EDOM;
}

double sin(double x)
{
    check_domain(x);
    return __fdlibm_sin(x);
}

double cos(double x)
{
    check_domain(x);
    return __fdlibm_cos(x);
}

double tan(double x)
{
    check_domain(x);
    return __fdlibm_tan(x);
}

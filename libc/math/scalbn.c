/* scalbn: fdlibm's (newlib's s_scalbn.c, built as __fdlibm_scalbn), and
 * scalbnf, with errno ERANGE when a finite nonzero x overflows to an
 * infinity or underflows to 0.  scalbnf scales in double, where x * 2^n is
 * exact, and rounds once to float: newlib's sf_scalbn.c gives 0 for some
 * results that round to the smallest subnormals. */
#include <errno.h>
#include <math.h>

double __fdlibm_scalbn(double x, int n);

double scalbn(double x, int n)
{
    const double result = __fdlibm_scalbn(x, n);
    if (isfinite(x) && x != 0 && (isinf(result) || result == 0))
        errno = ERANGE;
    return result;
}

/* Beyond this any float overflows (2^-149 * 2^400) or underflows (2^128 *
 * 2^-400), and within it a double holds x * 2^n exactly. */
#define FLOAT_SCALE_LIMIT 400

float scalbnf(float x, int n)
{
    if (n > FLOAT_SCALE_LIMIT)
        n = FLOAT_SCALE_LIMIT;
    else if (n < -FLOAT_SCALE_LIMIT)
        n = -FLOAT_SCALE_LIMIT;
    const float result = (float)__fdlibm_scalbn(x, n);
    if (isfinite(x) && x != 0 && (isinf(result) || result == 0))
        errno = ERANGE;
    return result;
}

/* long is int in both DOS models: scalbln is scalbn. */
double scalbln(double x, long n) { return scalbn(x, (int)n); }
float scalblnf(float x, long n) { return scalbnf(x, (int)n); }

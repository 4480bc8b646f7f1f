/* llround: newlib's (s_llround.c, built as __fdlibm_llround) below 2^52;
 * from there every double is an integer, which the conversion gives
 * exactly where newlib's shifts lose the low word's bits.  modf and modff:
 * newlib's (s_modf.c, sf_modf.c, built as __fdlibm_modf and
 * __fdlibm_modff), but a NaN for a NaN in both parts, where newlib's
 * fraction is 0. */
#include <math.h>

long long __fdlibm_llround(double x);
double __fdlibm_modf(double x, double *integer);
float __fdlibm_modff(float x, float *integer);

long long llround(double x)
{
    if (fabs(x) >= 0x1p52)
        return (long long)x;
    return __fdlibm_llround(x);
}

double modf(double x, double *integer)
{
    if (isnan(x)) {
        *integer = x + x;
        return x + x;
    }
    return __fdlibm_modf(x, integer);
}

float modff(float x, float *integer)
{
    if (isnan(x)) {
        *integer = x + x;
        return x + x;
    }
    return __fdlibm_modff(x, integer);
}

/* cbrtf, erff, erfcf, lgammaf and tgammaf: the double functions rounded
 * once to float.  newlib's float forms are several ulps off (tens for
 * erfcf and tgammaf, 0 for results that are subnormal floats); a double
 * within a few thousand ulps is within 1 ulp in float.  errno as for
 * double, and ERANGE when the rounding to float overflows or gives 0. */
#include <errno.h>
#include <math.h>

static float to_float(double result, float x)
{
    const float rounded = (float)result;
    if (isfinite(x) && ((isinf(rounded) && !isinf(result)) || (rounded == 0 && result != 0)))
        errno = ERANGE;
    return rounded;
}

float cbrtf(float x) { return (float)cbrt(x); }
float erff(float x) { return (float)erf(x); }
float erfcf(float x) { return to_float(erfc(x), x); }
float lgammaf(float x) { return to_float(lgamma(x), x); }
float tgammaf(float x) { return to_float(tgamma(x), x); }

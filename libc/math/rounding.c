/* llround: newlib's (s_llround.c, built as __fdlibm_llround) below 2^52;
 * from there every double is an integer, which the conversion gives
 * exactly where newlib's shifts lose the low word's bits. */
#include <math.h>

long long __fdlibm_llround(double x);

long long llround(double x)
{
    if (fabs(x) >= 0x1p52)
        return (long long)x;
    return __fdlibm_llround(x);
}

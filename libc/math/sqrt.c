/* sqrt and sqrtf: the float helpers' correctly rounded square roots
 * (__sqrtdf2 and __sqrtsf2, libgcc: FSQRT with a coprocessor,
 * soft-fp's otherwise), with errno EDOM for a negative argument (the
 * result is then a NaN). */
#include "square_root.h"

#include <errno.h>
#include <math.h>

double sqrt(double x)
{
    if (x < 0)  // false for -0 and for a NaN
        errno = EDOM;
    return __sqrtdf2(x);
}

float sqrtf(float x)
{
    if (x < 0)
        errno = EDOM;
    return __sqrtsf2(x);
}

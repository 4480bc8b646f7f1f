/* scalbn: fdlibm's (newlib's s_scalbn.c, built as __fdlibm_scalbn), with
 * errno ERANGE when a finite nonzero x overflows to an infinity or
 * underflows to 0. */
#include <platform/dos/errno.h>
#include <platform/dos/math.h>

double __fdlibm_scalbn(double x, int n);

double scalbn(double x, int n)
{
    const double result = __fdlibm_scalbn(x, n);
    if (isfinite(x) && x != 0 && (isinf(result) || result == 0))
        errno = ERANGE;
    return result;
}

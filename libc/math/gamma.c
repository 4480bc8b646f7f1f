/* lgamma and tgamma over fdlibm's __ieee754_lgamma_r (newlib's
 * er_lgamma.c), and erfc: newlib's (s_erf.c, built as __fdlibm_erfc), with
 * glibc's errno.  (Their float forms are these in double:
 * float_through_double.c.)
 *
 * lgamma: ERANGE at a pole (0, a negative integer) and for an overflow;
 * the sign of gamma(x) in signgam.  tgamma is exp(lgamma(x)) with that
 * sign, as newlib's w_tgamma.c computes it: ERANGE at 0 (an infinity of
 * x's sign) and when the result overflows or underflows to 0; EDOM at a
 * negative integer or -infinity (a NaN).  erfc: ERANGE when a finite x's
 * result underflows to 0. */
#include <errno.h>
#include <math.h>

int signgam;

double __ieee754_lgamma_r(double x, int *sign);
double __fdlibm_erfc(double x);

double lgamma(double x)
{
    const double result = __ieee754_lgamma_r(x, &signgam);
    if (isinf(result) && isfinite(x))
        errno = ERANGE;
    return result;
}

static int negative_integer_or_infinity(double x) { return x < 0 && (isinf(x) || floor(x) == x); }

double tgamma(double x)
{
    if (isnan(x) || x == INFINITY)
        return x + x;
    if (x == 0) {
        errno = ERANGE;
        return copysign(HUGE_VAL, x);
    }
    if (negative_integer_or_infinity(x)) {
        errno = EDOM;
        return NAN;
    }
    int sign;
    const double magnitude = exp(__ieee754_lgamma_r(x, &sign));
    if (isinf(magnitude) || magnitude == 0)
        errno = ERANGE;
    return sign < 0 ? -magnitude : magnitude;
}

double erfc(double x)
{
    const double result = __fdlibm_erfc(x);
    if (result == 0 && isfinite(x))
        errno = ERANGE;
    return result;
}

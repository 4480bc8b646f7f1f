/* <math.h> in the DOS builds: what the DOS math library (libc/math,
 * newlib's libm) offers a program.
 *
 * The functions, in double and in float (sqrtf, sinf, ...), are glibc's
 * algorithms or fdlibm's, compiled for IEEE arithmetic: results within
 * 1 ulp of glibc's (sqrt, floor, ceil, fabs, fmod, copysign and scalbn
 * exact), the same on a 386 without a coprocessor as with one.  Errors set
 * errno (<errno.h>) as C describes: EDOM for an argument outside
 * the domain (sqrt or log of a negative number, sin, cos and tan of an
 * infinity, fmod(x, 0) and fmod(infinity, y), pow of a negative number to
 * a non-integer power), ERANGE for a result that overflows or underflows
 * to 0 (and for log(0) and pow(0, negative)), the result being then what
 * C's Annex F gives: an infinity, 0 or a NaN.  There are no floating-point
 * exception flags, so math_errhandling is MATH_ERRNO.  The rest of C11's
 * functions follow glibc's errno as well (a pole, log10(0), atanh(1),
 * lgamma(-1), gives ERANGE; ilogb of 0, an infinity or a NaN EDOM) and
 * are newlib's (fdlibm's, Arm's log2 and exp2) within 1 ulp of glibc's,
 * but lgamma and tgamma, erf and erfc (see their declarations).  Rounding
 * is always to nearest: rint, lrint and nearbyint round halves to even.
 * The long double functions (sinl, ...) are not offered: long double is
 * the x87's 80-bit type, which only the 32-bit build's few conversion
 * helpers handle (nexttoward takes one, compared by its bits). */
#ifndef _LIBC_MATH_H
#define _LIBC_MATH_H

/* Both DOS builds evaluate in the type itself (FLT_EVAL_METHOD 0). */
typedef double double_t;
typedef float float_t;

#define M_E 2.7182818284590452354
#define M_LOG2E 1.4426950408889634074
#define M_LOG10E 0.43429448190325182765
#define M_LN2 0.69314718055994530942
#define M_LN10 2.30258509299404568402
#define M_PI 3.14159265358979323846
#define M_PI_2 1.57079632679489661923
#define M_PI_4 0.78539816339744830962
#define M_1_PI 0.31830988618379067154
#define M_2_PI 0.63661977236758134308
#define M_2_SQRTPI 1.12837916709551257390
#define M_SQRT2 1.41421356237309504880
#define M_SQRT1_2 0.70710678118654752440

#define HUGE_VAL (__builtin_huge_val())
#define HUGE_VALF (__builtin_huge_valf())
#define INFINITY (__builtin_inff())
#define NAN (__builtin_nanf(""))

#define MATH_ERRNO 1
#define MATH_ERREXCEPT 2
#define math_errhandling MATH_ERRNO

/* ilogb's results for 0 and for a NaN (glibc's on x86), with EDOM. */
#define FP_ILOGB0 (-2147483647 - 1)
#define FP_ILOGBNAN (-2147483647 - 1)

/* fma is computed as one rounding of x * y + z, but no faster than the
 * operations (FP_FAST_FMA left undefined). */

/* For any floating type.  isinf is -1 for -infinity, 1 for +infinity. */
#define FP_NAN 0
#define FP_INFINITE 1
#define FP_ZERO 2
#define FP_SUBNORMAL 3
#define FP_NORMAL 4
#define fpclassify(x) __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, x)
#define isnan(x) __builtin_isnan(x)
#define isinf(x) __builtin_isinf_sign(x)
#define isfinite(x) __builtin_isfinite(x)
#define isnormal(x) __builtin_isnormal(x)
#define signbit(x) __builtin_signbit(x)
/* Comparisons that are false, and set no errno, when either is a NaN. */
#define isgreater(x, y) __builtin_isgreater(x, y)
#define isgreaterequal(x, y) __builtin_isgreaterequal(x, y)
#define isless(x, y) __builtin_isless(x, y)
#define islessequal(x, y) __builtin_islessequal(x, y)
#define islessgreater(x, y) __builtin_islessgreater(x, y)
#define isunordered(x, y) __builtin_isunordered(x, y)

#ifdef __cplusplus
extern "C" {
#endif

double sqrt(double x);
double sin(double x);
double cos(double x);
double tan(double x);
double atan(double x);
/* The angle of the point (x, y), in [-pi, pi]. */
double atan2(double y, double x);
double exp(double x);
double log(double x);
double pow(double x, double y);
double floor(double x);
double ceil(double x);
double fabs(double x);
/* x - n * y, n the integer quotient rounded toward 0: exact. */
double fmod(double x, double y);
/* x with the sign of y. */
double copysign(double x, double y);
/* x * 2^n, rounded once. */
double scalbn(double x, int n);

/* The inverse trigonometric functions: EDOM for |x| > 1. */
double asin(double x);
double acos(double x);
/* ERANGE when the result overflows. */
double sinh(double x);
double cosh(double x);
double tanh(double x);
double asinh(double x);
/* EDOM for x < 1. */
double acosh(double x);
/* EDOM for |x| > 1, ERANGE (an infinity) for |x| = 1. */
double atanh(double x);

/* sqrt(x^2 + y^2) without overflow on the way: ERANGE when it overflows. */
double hypot(double x, double y);
double cbrt(double x);
double exp2(double x);
/* e^x - 1, precise for x near 0. */
double expm1(double x);
double log10(double x);
double log2(double x);
/* log(1 + x), precise for x near 0. */
double log1p(double x);
/* The unbiased exponent of x (of subnormals too): logb as a double (-HUGE_VAL
 * for 0, no errno), ilogb as an int (FP_ILOGB0, INT_MAX for the infinities,
 * FP_ILOGBNAN, with EDOM). */
double logb(double x);
int ilogb(double x);
/* x = fraction * 2^*exponent, the fraction in [0.5, 1) (or 0, an infinity,
 * a NaN, with *exponent 0). */
double frexp(double x, int *exponent);
/* x * 2^n, rounded once, ERANGE when that overflows or underflows to 0. */
double ldexp(double x, int n);
double scalbln(double x, long n);
/* The fraction part of x, the integer part in *integer, both with x's sign. */
double modf(double x, double *integer);

/* To an integer, in the type: round halves away from 0, trunc toward 0,
 * rint and nearbyint to even.  lround, llround, lrint and llrint give the
 * integer type; out of its range (or for a NaN) the value is unspecified
 * (C), and no errno is set, as glibc sets none. */
double round(double x);
double trunc(double x);
double rint(double x);
double nearbyint(double x);
long lround(double x);
long long llround(double x);
long lrint(double x);
long long llrint(double x);

/* x - n * y, n the integer nearest x / y (even on a tie): exact, EDOM for
 * y = 0 or x infinite; remquo gives n's sign and at least its 3 low bits
 * in *quotient (and no errno, as glibc's). */
double remainder(double x, double y);
double remquo(double x, double y, int *quotient);
/* The smaller and larger of x and y, the number when one is a NaN. */
double fmin(double x, double y);
double fmax(double x, double y);
/* x - y when x > y, otherwise +0: ERANGE when it overflows. */
double fdim(double x, double y);
/* x * y + z rounded once, exact in between. */
double fma(double x, double y, double z);
/* The next double after x toward y (y when they are equal): ERANGE when
 * the result is an infinity from a finite x, a subnormal or 0. */
double nextafter(double x, double y);
/* The same toward a long double y (compared exactly). */
double nexttoward(double x, long double y);
/* A quiet NaN (the string's payload is not used). */
double nan(const char *payload);

/* The error function and its complement: newlib's, within 1 ulp but for
 * erfc's far tail (x > 5 or so), where it is within a few ulps; erfc sets
 * ERANGE when it underflows to 0. */
double erf(double x);
double erfc(double x);
/* log |gamma(x)|, the sign of gamma(x) in signgam (POSIX), and gamma(x):
 * newlib's, through lgamma's kernel, a few ulps from glibc's for moderate
 * arguments and more where |lgamma(x)| is large (tgamma is exp(lgamma)).
 * ERANGE for a pole (0 and, for lgamma, the negative integers) and for an
 * overflow or, for tgamma, an underflow to 0; EDOM for tgamma at a
 * negative integer or -infinity. */
extern int signgam;
double lgamma(double x);
double tgamma(double x);

/* The same in float, within 1 ulp of glibc's in float. */
float sqrtf(float x);
float sinf(float x);
float cosf(float x);
float tanf(float x);
float atanf(float x);
float atan2f(float y, float x);
float expf(float x);
float logf(float x);
float powf(float x, float y);
float floorf(float x);
float ceilf(float x);
float fabsf(float x);
float fmodf(float x, float y);
float copysignf(float x, float y);
float scalbnf(float x, int n);
float asinf(float x);
float acosf(float x);
float sinhf(float x);
float coshf(float x);
float tanhf(float x);
float asinhf(float x);
float acoshf(float x);
float atanhf(float x);
float hypotf(float x, float y);
float cbrtf(float x);
float exp2f(float x);
float expm1f(float x);
float log10f(float x);
float log2f(float x);
float log1pf(float x);
float logbf(float x);
int ilogbf(float x);
float frexpf(float x, int *exponent);
float ldexpf(float x, int n);
float scalblnf(float x, long n);
float modff(float x, float *integer);
float roundf(float x);
float truncf(float x);
float rintf(float x);
float nearbyintf(float x);
long lroundf(float x);
long long llroundf(float x);
long lrintf(float x);
long long llrintf(float x);
float remainderf(float x, float y);
float remquof(float x, float y, int *quotient);
float fminf(float x, float y);
float fmaxf(float x, float y);
float fdimf(float x, float y);
float fmaf(float x, float y, float z);
float nextafterf(float x, float y);
float nexttowardf(float x, long double y);
float nanf(const char *payload);
float erff(float x);
float erfcf(float x);
float lgammaf(float x);
float tgammaf(float x);

#ifdef _GNU_SOURCE
/* glibc's: the sine and cosine of one argument, as sin and cos (sincosf
 * within 1 ulp as sinf and cosf).  g++ makes a call of sincos of a sin and
 * a cos of the same argument. */
void sincos(double x, double *sine, double *cosine);
void sincosf(float x, float *sine, float *cosine);
#endif

#ifdef __cplusplus
}
#endif

#endif

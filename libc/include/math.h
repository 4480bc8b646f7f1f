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
 * exception flags, so math_errhandling is MATH_ERRNO. */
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

/* For any floating type.  isinf is -1 for -infinity, 1 for +infinity. */
#define isnan(x) __builtin_isnan(x)
#define isinf(x) __builtin_isinf_sign(x)
#define isfinite(x) __builtin_isfinite(x)
#define signbit(x) __builtin_signbit(x)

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

#ifdef __cplusplus
}
#endif

#endif

/* What <libc/include/math.h> defines, as the DOS builds' programs see it,
 * in a form the host test can compare with the host's <math.h>: its
 * constants in one table (in the order of header_test.cpp's names) and
 * its classification macros as functions. */
#include <libc/include/math.h>

const double dos_math_constants[] = {M_E,       M_LOG2E,  M_LOG10E,  M_LN2,    M_LN10,     M_PI,
                                     M_PI_2,    M_PI_4,   M_1_PI,    M_2_PI,   M_2_SQRTPI, M_SQRT2,
                                     M_SQRT1_2, HUGE_VAL, HUGE_VALF, INFINITY, NAN};
const int dos_math_errhandling = math_errhandling;

int dos_math_isnan(double x) { return isnan(x); }
int dos_math_isinf(double x) { return isinf(x); }
int dos_math_isfinite(double x) { return isfinite(x); }
int dos_math_signbit(double x) { return signbit(x); }
int dos_math_isnanf(float x) { return isnan(x); }
int dos_math_isinff(float x) { return isinf(x); }

const int dos_math_classes[] = {FP_NAN,    FP_INFINITE, FP_ZERO,    FP_SUBNORMAL,
                                FP_NORMAL, FP_ILOGB0,   FP_ILOGBNAN};
int dos_math_fpclassify(double x) { return fpclassify(x); }
int dos_math_fpclassifyf(float x) { return fpclassify(x); }
int dos_math_isnormal(double x) { return isnormal(x); }
/* The six comparison macros' results as bits 0 to 5. */
int dos_math_comparisons(double x, double y)
{
    return !!isgreater(x, y) | !!isgreaterequal(x, y) << 1 | !!isless(x, y) << 2 | !!islessequal(x, y) << 3 |
        !!islessgreater(x, y) << 4 | !!isunordered(x, y) << 5;
}

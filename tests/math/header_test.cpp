// <libc/include/math.h> against the host's <math.h>: the same constants to
// the bit, and classification macros that agree with the host's on every
// kind of double (isinf giving the sign of the infinity, as glibc's does).

#include "ieee_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

extern "C" {
// Checks the DOS header's constants and classification macros against the host's, value by value.
// The two headers define the same macro names, so the DOS side is reached only through these
// C-linkage tables and functions, whose declarations here must match their definitions. Constants
// are matched by position and compared as bits; the macros are run over lists of special values,
// and the comparison macros over every pair from such a list.
extern const double dos_math_constants[];
extern const int dos_math_errhandling;
int dos_math_isnan(double x);
int dos_math_isinf(double x);
int dos_math_isfinite(double x);
int dos_math_signbit(double x);
int dos_math_isnanf(float x);
int dos_math_isinff(float x);
extern const int dos_math_classes[];
int dos_math_fpclassify(double x);
int dos_math_fpclassifyf(float x);
int dos_math_isnormal(double x);
int dos_math_comparisons(double x, double y);
}

namespace {

TEST(math, dos_header_constants_equal_the_host_ones)
{
    const struct {
        const char *name;
        double host;
    } constants[] = {{"M_E", M_E},
                     {"M_LOG2E", M_LOG2E},
                     {"M_LOG10E", M_LOG10E},
                     {"M_LN2", M_LN2},
                     {"M_LN10", M_LN10},
                     {"M_PI", M_PI},
                     {"M_PI_2", M_PI_2},
                     {"M_PI_4", M_PI_4},
                     {"M_1_PI", M_1_PI},
                     {"M_2_PI", M_2_PI},
                     {"M_2_SQRTPI", M_2_SQRTPI},
                     {"M_SQRT2", M_SQRT2},
                     {"M_SQRT1_2", M_SQRT1_2},
                     {"HUGE_VAL", HUGE_VAL},
                     {"HUGE_VALF", HUGE_VALF},
                     {"INFINITY", INFINITY},
                     {"NAN", NAN}};
    // The host list sets the loop's length, so a constant must be added to both tables at the same
    // position. Comparing bits lets NAN match itself, which == would not.
    for (unsigned i = 0; i < std::size(constants); i++)
        EXPECT_EQ(bits_of(dos_math_constants[i]), bits_of(constants[i].host)) << constants[i].name;
    // The whole value must be MATH_ERRNO: a header that also set MATH_ERREXCEPT would fail.
    EXPECT_EQ(dos_math_errhandling, MATH_ERRNO);
}

TEST(math, dos_header_classification_agrees_with_the_host)
{
    const double values[] = {0,       -0.0,     1,        -1,        0x1p-1074, -0x1p-1074,
                             DBL_MAX, -DBL_MAX, HUGE_VAL, -HUGE_VAL, NAN,       -NAN};
    for (double x : values) {
        // The standard promises only nonzero for true, hence the != 0 before comparing with the
        // host's bool.
        EXPECT_EQ(dos_math_isnan(x) != 0, std::isnan(x)) << x;
        // Compared as a number, since the sign of the infinity is part of the result: -HUGE_VAL
        // must give -1, and a NaN 0.
        EXPECT_EQ(dos_math_isinf(x), std::isinf(x) ? (x > 0 ? 1 : -1) : 0) << x;
        EXPECT_EQ(dos_math_isfinite(x) != 0, std::isfinite(x)) << x;
        EXPECT_EQ(dos_math_signbit(x) != 0, std::signbit(x)) << x;
        EXPECT_EQ(dos_math_isnanf(float(x)) != 0, std::isnan(x)) << x;
        // DBL_MAX is too large for float and becomes infinite there, so the host is asked about
        // the converted value; the sign of x is still the right one.
        EXPECT_EQ(dos_math_isinff(float(x)), std::isinf(float(x)) ? (x > 0 ? 1 : -1) : 0) << x;
    }
}

TEST(math, dos_header_fpclassify_isnormal_and_the_comparisons_agree_with_the_host)
{
    const int host_classes[] = {FP_NAN,    FP_INFINITE, FP_ZERO,    FP_SUBNORMAL,
                                FP_NORMAL, FP_ILOGB0,   FP_ILOGBNAN};
    // These numbers must be equal before the fpclassify results below can be compared directly.
    for (unsigned i = 0; i < std::size(host_classes); i++)
        EXPECT_EQ(dos_math_classes[i], host_classes[i]) << "constant " << i;
    // 0x1p-1022 is the smallest normal double and 0x1p-1074 the smallest subnormal. 0x1p-140 is
    // normal as a double but subnormal as a float, so it tells the two widths of fpclassify apart.
    const double values[] = {0,       -0.0,     1,        -1,        0x1p-1074, -0x1p-1074, 0x1p-1022,
                             DBL_MAX, -DBL_MAX, HUGE_VAL, -HUGE_VAL, NAN,       -NAN,       0x1p-140};
    for (double x : values) {
        EXPECT_EQ(dos_math_fpclassify(x), std::fpclassify(x)) << x;
        EXPECT_EQ(dos_math_fpclassifyf(float(x)), std::fpclassify(float(x))) << x;
        EXPECT_EQ(dos_math_isnormal(x) != 0, std::isnormal(x)) << x;
        for (double y : values) {
            // Same bit order as dos_math_comparisons. For x = 1, y = 0 bits 0, 1 and 4 are set,
            // giving 19; equal values give 10, and a NaN on either side gives 32 alone.
            const int host = std::isgreater(x, y) | std::isgreaterequal(x, y) << 1 | std::isless(x, y) << 2 |
                std::islessequal(x, y) << 3 | std::islessgreater(x, y) << 4 | std::isunordered(x, y) << 5;
            EXPECT_EQ(dos_math_comparisons(x, y), host) << x << ", " << y;
        }
    }
}

}  // namespace

// The DOS math library's special cases: its host build against the host's
// glibc on the arguments where results are exact or defined by C's Annex F
// (zeros, infinities, NaNs, subnormals, the extremes, the thresholds of
// overflow and underflow, integers and halves, every pair of them for pow,
// atan2 and fmod): the same errno, and the same bits where the result is a
// zero, an infinity or a NaN, or the function is exact; other results
// within 1 ulp, as in the sweeps.

#include "double_compare.h"
#include "newlib_functions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double inf = HUGE_VAL;
const double nan_ = std::nan("");
constexpr double min_subnormal = 0x1p-1074;

// The arguments every function of one argument is called with.
const double unary_arguments[] = {
    0, -0.0, inf, -inf, nan_, -nan_, min_subnormal, -min_subnormal, DBL_MIN, -DBL_MIN, DBL_MAX, -DBL_MAX,
    0x1p-30, -0x1p-30, 0x1p-1000,
    // Integers, halves and their neighbours, around 2^52 where the last
    // fraction bit goes.
    1, -1, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994, 1 + DBL_EPSILON,
    1 - DBL_EPSILON / 2, 0x1p52 - 0.5, -(0x1p52 - 0.5), 0x1p52 + 1, 0x1p53, -0x1p53,
    // Multiples of pi/4, the largest arguments of sin, cos and tan.
    M_PI_4, M_PI_2, -M_PI_2, M_PI, 3 * M_PI_2, 1e22, 0x1p1023, -0x1.fffffffffffffp1023,
    // exp: overflow, the last normal result, the last subnormal one.
    709.782712893384, 709.7827128933841, -708.3964185322641, -745.1332191019411, -745.1332191019412, 1000,
    -1000};

// The arguments each function of two is called with, every pair of them.
const double binary_arguments[] = {0,
                                   -0.0,
                                   inf,
                                   -inf,
                                   nan_,
                                   1,
                                   -1,
                                   0.5,
                                   -0.5,
                                   2,
                                   -2,
                                   3,
                                   -3,
                                   1.5,
                                   -1.5,
                                   min_subnormal,
                                   -min_subnormal,
                                   DBL_MIN,
                                   DBL_MAX,
                                   -DBL_MAX,
                                   1e-300,
                                   1e300,
                                   0x1p52 + 1,
                                   -(0x1p52 + 1),
                                   0x1p53,
                                   -0x1p53,
                                   0x1p53 + 2,
                                   1 + DBL_EPSILON,
                                   1 - DBL_EPSILON / 2,
                                   1023.5,
                                   -1075.5};

// Keeps the compiler from evaluating glibc's function itself, with its own
// correctly rounded arithmetic.
double opaque(double x)
{
    volatile double kept = x;
    return kept;
}

std::string describe(double x)
{
    char text[40];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

struct Outcome {
    double result;
    int error;
};

template <typename Call> Outcome ours(Call call)
{
    newlib_errno = 0;
    const double result = call();
    return {result, newlib_errno};
}

template <typename Call> Outcome glibc(Call call)
{
    errno = 0;
    const double result = call();
    return {result, errno};
}

void expect_same(const Outcome &ours, const Outcome &glibc, uint64_t allowed_ulps, const std::string &call)
{
    const bool exact = allowed_ulps == 0 || std::isnan(ours.result) || std::isnan(glibc.result);
    if (exact)
        EXPECT_EQ(bits_of(ours.result), bits_of(glibc.result))
            << call << ": " << describe(ours.result) << ", glibc " << describe(glibc.result);
    else  // exact for zeros and infinities
        EXPECT_LE(ulps_between(ours.result, glibc.result), allowed_ulps)
            << call << ": " << describe(ours.result) << ", glibc " << describe(glibc.result);
    EXPECT_EQ(ours.error, glibc.error) << call << ": errno";
}

TEST(math, special_arguments_give_glibc_results_and_errno_exactly)
{
    const struct {
        const char *name;
        double (*ours)(double);
        double (*host)(double);
        uint64_t allowed_ulps;
    } unary[] = {
        {"sqrt", newlib_sqrt, [](double x) { return std::sqrt(x); }, 0},
        {"sin", newlib_sin, [](double x) { return std::sin(x); }, 1},
        {"cos", newlib_cos, [](double x) { return std::cos(x); }, 1},
        {"tan", newlib_tan, [](double x) { return std::tan(x); }, 1},
        {"atan", newlib_atan, [](double x) { return std::atan(x); }, 1},
        {"exp", newlib_exp, [](double x) { return std::exp(x); }, 1},
        {"log", newlib_log, [](double x) { return std::log(x); }, 1},
        {"floor", newlib_floor, [](double x) { return std::floor(x); }, 0},
        {"ceil", newlib_ceil, [](double x) { return std::ceil(x); }, 0},
        {"fabs", newlib_fabs, [](double x) { return std::fabs(x); }, 0},
    };
    for (const auto &f : unary)
        for (double x : unary_arguments)
            expect_same(ours([&] { return f.ours(opaque(x)); }), glibc([&] { return f.host(opaque(x)); }),
                        f.allowed_ulps, std::string(f.name) + "(" + describe(x) + ")");

    const struct {
        const char *name;
        double (*ours)(double, double);
        double (*host)(double, double);
        uint64_t allowed_ulps;
    } binary[] = {
        {"pow", newlib_pow, [](double x, double y) { return std::pow(x, y); }, 1},
        {"atan2", newlib_atan2, [](double y, double x) { return std::atan2(y, x); }, 1},
        {"fmod", newlib_fmod, [](double x, double y) { return std::fmod(x, y); }, 0},
        {"copysign", newlib_copysign, [](double x, double y) { return std::copysign(x, y); }, 0},
    };
    for (const auto &f : binary)
        for (double x : binary_arguments)
            for (double y : binary_arguments)
                expect_same(ours([&] { return f.ours(opaque(x), opaque(y)); }),
                            glibc([&] { return f.host(opaque(x), opaque(y)); }), f.allowed_ulps,
                            std::string(f.name) + "(" + describe(x) + ", " + describe(y) + ")");

    // Powers that leave the range or stop at its ends, and the largest.
    const int powers[] = {0, 1, -1, 1023, -1022, -1074, -1075, 2098, -2098, 1 << 30, -(1 << 30)};
    for (double x : unary_arguments)
        for (int n : powers)
            expect_same(ours([&] { return newlib_scalbn(opaque(x), n); }),
                        glibc([&] { return std::scalbn(opaque(x), n); }), 0,
                        "scalbn(" + describe(x) + ", " + std::to_string(n) + ")");
}

}  // namespace

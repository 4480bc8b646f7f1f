// The DOS math library's special cases: its host build against the host's
// glibc, in double and in float, on the arguments where results are exact
// or defined by C's Annex F (zeros, infinities, NaNs, subnormals, the
// extremes, the thresholds of overflow and underflow, integers and halves,
// every pair of them for pow, atan2, fmod and copysign): the same errno,
// and the same bits where the result is a zero, an infinity or a NaN, or
// the function is exact; other results within 1 ulp, as in the sweeps.

#include "ieee_format.h"
#include "newlib_functions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The arguments of every function, then those of every function of one
// argument only (the pairs of these would add nothing).
template <typename T> struct Specials {
    using limits = std::numeric_limits<T>;
    const T inf = limits::infinity(), nan = limits::quiet_NaN(), epsilon = limits::epsilon();
    // Where exp's result is half the smallest subnormal.
    const T exp_to_zero = T((limits::min_exponent - limits::digits - 1) * M_LN2);
    const std::vector<T> every = {0, -T(0), inf, -inf, nan, -nan, limits::denorm_min(), -limits::denorm_min(),
                                  limits::min(), -limits::min(), limits::max(), -limits::max(),
                                  // Integers, halves and their neighbours, around 2^digits where the
                                  // last fraction bit goes; large odd and even integers for pow.
                                  1, -1, 0.5, -0.5, 1.5, -1.5, 2, -2, 3, -3, T(0.5) - epsilon / 4,
                                  1 + epsilon, 1 - epsilon / 2, std::ldexp(T(1), limits::digits - 1) - T(0.5),
                                  std::ldexp(T(1), limits::digits - 1) + 1,
                                  -(std::ldexp(T(1), limits::digits - 1) + 1),
                                  std::ldexp(T(1), limits::digits), std::ldexp(T(1), limits::digits) + 2,
                                  // Just inside and outside exp's range, beyond pow's.
                                  T(limits::max_exponent *M_LN2) - 1, T(limits::max_exponent *M_LN2) + 1,
                                  T(limits::min_exponent *M_LN2) + 1,
                                  T((limits::min_exponent - limits::digits) * M_LN2) - 1, 1023.5, -1075.5};
    // Multiples of pi/4 and the largest arguments of sin, cos and tan, 2.5
    // and exp's exact thresholds: overflow, the last normal result, the last
    // subnormal one.
    const std::vector<T> unary_only = {T(M_PI_4),
                                       T(M_PI_2),
                                       T(-M_PI_2),
                                       T(M_PI),
                                       T(3 * M_PI_2),
                                       T(1e22),
                                       std::ldexp(T(1), limits::max_exponent - 1),
                                       2.5,
                                       -2.5,
                                       std::log(limits::max()),
                                       std::nextafter(std::log(limits::max()), inf),
                                       std::log(limits::min()),
                                       std::log(limits::denorm_min()),
                                       exp_to_zero,
                                       std::nextafter(exp_to_zero, inf),
                                       std::nextafter(exp_to_zero, -inf)};
};

// Keeps the compiler from evaluating glibc's function itself, with its own
// correctly rounded arithmetic.
template <typename T> T opaque(T x)
{
    volatile T kept = x;
    return kept;
}

std::string describe(double x)
{
    char text[40];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

template <typename T> struct Outcome {
    T result;
    int error;
};

template <typename Call> auto ours(Call call)
{
    newlib_errno = 0;
    const auto result = call();
    return Outcome<decltype(result)>{result, newlib_errno};
}

template <typename Call> auto glibc(Call call)
{
    errno = 0;
    const auto result = call();
    return Outcome<decltype(result)>{result, errno};
}

// The NaNs of the functions C89 had are glibc's to the bit (sign and
// payload); C leaves them open, and of the rest of C11's functions only a
// NaN for a NaN is asked (the DOS tables still check their bits against
// the host build).
enum class Nans { glibc_bits, any };

template <typename T>
void expect_same(const Outcome<T> &ours, const Outcome<T> &glibc, uint64_t allowed_ulps,
                 const std::string &call, Nans nans = Nans::glibc_bits)
{
    const bool exact = allowed_ulps == 0 || std::isnan(ours.result) || std::isnan(glibc.result);
    if (nans == Nans::any && std::isnan(glibc.result))
        EXPECT_TRUE(std::isnan(ours.result)) << call << ": " << describe(ours.result) << ", glibc a NaN";
    else if (exact)
        EXPECT_EQ(bits_of(ours.result), bits_of(glibc.result))
            << call << ": " << describe(ours.result) << ", glibc " << describe(glibc.result);
    else  // exact for zeros and infinities
        EXPECT_LE(ulps_between(ours.result, glibc.result), allowed_ulps)
            << call << ": " << describe(ours.result) << ", glibc " << describe(glibc.result);
    EXPECT_EQ(ours.error, glibc.error) << call << ": errno";
}

template <typename T> void special_arguments()
{
    using N = Newlib<T>;
    const Specials<T> specials;
    std::vector<T> unary_arguments = specials.every;
    unary_arguments.insert(unary_arguments.end(), specials.unary_only.begin(), specials.unary_only.end());
    const std::string f = N::suffix;

    const struct {
        const char *name;
        T (*ours)(T);
        T (*host)(T);
        uint64_t allowed_ulps;
    } unary[] = {
        {"sqrt", N::sqrt, [](T x) { return std::sqrt(x); }, 0},
        {"sin", N::sin, [](T x) { return std::sin(x); }, 1},
        {"cos", N::cos, [](T x) { return std::cos(x); }, 1},
        {"tan", N::tan, [](T x) { return std::tan(x); }, 1},
        {"atan", N::atan, [](T x) { return std::atan(x); }, 1},
        {"exp", N::exp, [](T x) { return std::exp(x); }, 1},
        {"log", N::log, [](T x) { return std::log(x); }, 1},
        {"floor", N::floor, [](T x) { return std::floor(x); }, 0},
        {"ceil", N::ceil, [](T x) { return std::ceil(x); }, 0},
        {"fabs", N::fabs, [](T x) { return std::fabs(x); }, 0},
    };
    for (const auto &u : unary)
        for (T x : unary_arguments)
            expect_same(ours([&] { return u.ours(opaque(x)); }), glibc([&] { return u.host(opaque(x)); }),
                        u.allowed_ulps, u.name + f + "(" + describe(x) + ")");
    const std::remove_reference_t<decltype(unary[0])> c11_unary[] = {
        {"asin", N::asin, [](T x) { return std::asin(x); }, 1},
        {"acos", N::acos, [](T x) { return std::acos(x); }, 1},
        {"sinh", N::sinh, [](T x) { return std::sinh(x); }, 1},
        {"cosh", N::cosh, [](T x) { return std::cosh(x); }, 1},
        {"tanh", N::tanh, [](T x) { return std::tanh(x); }, 2},
        {"asinh", N::asinh, [](T x) { return std::asinh(x); }, 1},
        {"acosh", N::acosh, [](T x) { return std::acosh(x); }, 1},
        {"atanh", N::atanh, [](T x) { return std::atanh(x); }, 1},
        {"cbrt", N::cbrt, [](T x) { return std::cbrt(x); }, 3},
        {"exp2", N::exp2, [](T x) { return std::exp2(x); }, 1},
        {"expm1", N::expm1, [](T x) { return std::expm1(x); }, 1},
        {"log10", N::log10, [](T x) { return std::log10(x); }, 2},
        {"log2", N::log2, [](T x) { return std::log2(x); }, 1},
        {"log1p", N::log1p, [](T x) { return std::log1p(x); }, 1},
        {"logb", N::logb, [](T x) { return std::logb(x); }, 0},
        {"round", N::round, [](T x) { return std::round(x); }, 0},
        {"trunc", N::trunc, [](T x) { return std::trunc(x); }, 0},
        {"rint", N::rint, [](T x) { return std::rint(x); }, 0},
        {"nearbyint", N::nearbyint, [](T x) { return std::nearbyint(x); }, 0},
        {"erf", N::erf, [](T x) { return std::erf(x); }, 1},
        // As the sweeps allow (c11_accuracy_test.cpp); glibc's float forms
        // are a few ulps off themselves.
        {"erfc", N::erfc, [](T x) { return std::erfc(x); }, 3},
        {"lgamma", N::lgamma, [](T x) { return std::lgamma(x); }, 1 << 12},
        {"tgamma", N::tgamma, [](T x) { return std::tgamma(x); }, 1 << 11},
        {"ilogb", [](T x) { return T(N::ilogb(x)); }, [](T x) { return T(std::ilogb(x)); }, 0},
        {"frexp fraction",
         [](T x) {
             int e;
             return N::frexp(x, &e);
         },
         [](T x) {
             int e;
             return std::frexp(x, &e);
         },
         0},
        {"frexp exponent",
         [](T x) {
             int e = 0;
             N::frexp(x, &e);
             return T(e);
         },
         [](T x) {
             int e = 0;
             std::frexp(x, &e);
             return T(e);
         },
         0},
        {"modf fraction",
         [](T x) {
             T i;
             return N::modf(x, &i);
         },
         [](T x) {
             T i;
             return std::modf(x, &i);
         },
         0},
        {"modf integer part",
         [](T x) {
             T i;
             N::modf(x, &i);
             return i;
         },
         [](T x) {
             T i;
             std::modf(x, &i);
             return i;
         },
         0},
        // Out of long's range C leaves the value unspecified: only errno
        // counts there (the DOS builds' long is 32 bits, the host's 64).
        {"lround", [](T x) { return std::fabs(x) < 0x1p30 ? T(N::lround(x)) : (N::lround(x), T(0)); },
         [](T x) { return std::fabs(x) < 0x1p30 ? T(std::lround(x)) : (std::lround(x), T(0)); }, 0},
        {"lrint", [](T x) { return std::fabs(x) < 0x1p30 ? T(N::lrint(x)) : (N::lrint(x), T(0)); },
         [](T x) { return std::fabs(x) < 0x1p30 ? T(std::lrint(x)) : (std::lrint(x), T(0)); }, 0},
        {"llround", [](T x) { return std::fabs(x) < 0x1p62 ? T(N::llround(x)) : (N::llround(x), T(0)); },
         [](T x) { return std::fabs(x) < 0x1p62 ? T(std::llround(x)) : (std::llround(x), T(0)); }, 0},
        {"llrint", [](T x) { return std::fabs(x) < 0x1p62 ? T(N::llrint(x)) : (N::llrint(x), T(0)); },
         [](T x) { return std::fabs(x) < 0x1p62 ? T(std::llrint(x)) : (std::llrint(x), T(0)); }, 0},
    };
    for (const auto &u : c11_unary)
        for (T x : unary_arguments)
            expect_same(ours([&] { return u.ours(opaque(x)); }), glibc([&] { return u.host(opaque(x)); }),
                        u.allowed_ulps, u.name + f + "(" + describe(x) + ")", Nans::any);

    const struct {
        const char *name;
        T (*ours)(T, T);
        T (*host)(T, T);
        uint64_t allowed_ulps;
    } binary[] = {
        {"pow", N::pow, [](T x, T y) { return std::pow(x, y); }, 1},
        {"atan2", N::atan2, [](T y, T x) { return std::atan2(y, x); }, 1},
        {"fmod", N::fmod, [](T x, T y) { return std::fmod(x, y); }, 0},
        {"copysign", N::copysign, [](T x, T y) { return std::copysign(x, y); }, 0},
    };
    for (const auto &b : binary)
        for (T x : specials.every)
            for (T y : specials.every)
                expect_same(ours([&] { return b.ours(opaque(x), opaque(y)); }),
                            glibc([&] { return b.host(opaque(x), opaque(y)); }), b.allowed_ulps,
                            b.name + f + "(" + describe(x) + ", " + describe(y) + ")");
    const std::remove_reference_t<decltype(binary[0])> c11_binary[] = {
        {"hypot", N::hypot, [](T x, T y) { return std::hypot(x, y); }, 1},
        {"remainder", N::remainder, [](T x, T y) { return std::remainder(x, y); }, 0},
        {"remquo",
         [](T x, T y) {
             int q;
             return N::remquo(x, y, &q);
         },
         [](T x, T y) {
             int q;
             return std::remquo(x, y, &q);
         },
         0},
        {"fmin", N::fmin, [](T x, T y) { return std::fmin(x, y); }, 0},
        {"fmax", N::fmax, [](T x, T y) { return std::fmax(x, y); }, 0},
        {"fdim", N::fdim, [](T x, T y) { return std::fdim(x, y); }, 0},
        {"nextafter", N::nextafter, [](T x, T y) { return std::nextafter(x, y); }, 0},
        {"nexttoward", [](T x, T y) { return N::nexttoward(x, y); },
         [](T x, T y) { return std::nexttoward(x, (long double)y); }, 0},
        // Every special as x * y + 0 and as x * 1 + y.
        {"fma with z 0", [](T x, T y) { return N::fma(x, y, 0); },
         [](T x, T y) { return std::fma(x, y, T(0)); }, 0},
        {"fma with y 1", [](T x, T z) { return N::fma(x, 1, z); },
         [](T x, T z) { return std::fma(x, T(1), z); }, 0},
    };
    for (const auto &b : c11_binary)
        for (T x : specials.every)
            for (T y : specials.every)
                expect_same(ours([&] { return b.ours(opaque(x), opaque(y)); }),
                            glibc([&] { return b.host(opaque(x), opaque(y)); }), b.allowed_ulps,
                            b.name + f + "(" + describe(x) + ", " + describe(y) + ")", Nans::any);

    // Powers that leave the range or stop at its ends, and the largest.
    const int emax = std::numeric_limits<T>::max_exponent, digits = std::numeric_limits<T>::digits;
    const int powers[] = {0,
                          1,
                          -1,
                          emax - 1,
                          3 - emax,
                          3 - emax - digits,
                          2 - emax - digits,
                          2 * emax + digits,
                          -2 * emax - digits,
                          1 << 30,
                          -(1 << 30)};
    for (T x : unary_arguments)
        for (int n : powers)
            expect_same(ours([&] { return N::scalbn(opaque(x), n); }),
                        glibc([&] { return std::scalbn(opaque(x), n); }), 0,
                        "scalbn" + f + "(" + describe(x) + ", " + std::to_string(n) + ")");
    for (T x : unary_arguments)
        for (int n : powers) {
            expect_same(ours([&] { return N::ldexp(opaque(x), n); }),
                        glibc([&] { return std::ldexp(opaque(x), n); }), 0,
                        "ldexp" + f + "(" + describe(x) + ", " + std::to_string(n) + ")");
            expect_same(ours([&] { return N::scalbln(opaque(x), n); }),
                        glibc([&] { return std::scalbln(opaque(x), long(n)); }), 0,
                        "scalbln" + f + "(" + describe(x) + ", " + std::to_string(n) + ")");
        }
    expect_same(ours([&] { return N::nan(""); }), glibc([&] { return T(std::nan("")); }), 0, "nan" + f);
}

TEST(math, special_arguments_give_glibc_results_and_errno_exactly)
{
    special_arguments<double>();
    special_arguments<float>();
}

}  // namespace

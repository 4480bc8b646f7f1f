// The DOS math library's accuracy: its host build (newlib_math_host, the
// same sources and flags as the DOS builds, for x86-64) against the host's
// glibc over seeded random sweeps of each function's useful domain.  Every
// result must be within 1 ulp of glibc's (0 for the exact functions), and
// errno must be what glibc sets.  Each sweep prints its worst distance, the
// figures of the library's accuracy.

#include "double_compare.h"
#include "newlib_functions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <tuple>

namespace {

using Random = std::mt19937_64;
constexpr int points = 1 << 18;

// Biased exponents: 0 holds the subnormals, 2046 the largest finite doubles.
constexpr int subnormal = 0;
constexpr int largest_finite = 2046;
constexpr int one = 1023;  // the biased exponent of [1, 2)
constexpr uint64_t fraction_mask = (uint64_t(1) << 52) - 1;

enum Sign { positive, either_sign };

// A random bit pattern with a biased exponent in [low, high]: every binade
// of the range equally often, whatever the width of the values in it.
double random_bits(Random &random, int low, int high, Sign sign = either_sign)
{
    const uint64_t exponent = std::uniform_int_distribution<int>(low, high)(random);
    const uint64_t negative = sign == either_sign ? random() & 1 : 0;
    return double_from_bits(negative << 63 | exponent << 52 | (random() & fraction_mask));
}

double uniform(Random &random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

std::string describe(double x)
{
    char text[40];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

std::string describe(int n) { return std::to_string(n); }

template <typename... Args> std::string describe_arguments(const std::tuple<Args...> &arguments)
{
    std::string text;
    std::apply([&](const auto &...each) { ((text += (text.empty() ? "" : ", ") + describe(each)), ...); },
               arguments);
    return "(" + text + ")";
}

// `points` arguments from draw, each given to ours and to glibc's: the worst
// distance found must be at most `allowed` ulps and every errno equal.
template <typename Draw, typename Ours, typename Host>
void sweep(const char *what, uint64_t allowed, Draw draw, Ours ours, Host host)
{
    Random random(std::hash<std::string>()(what));
    uint64_t worst = 0;
    std::string worst_at;
    int errno_differences = 0;
    std::string errno_at;
    for (int i = 0; i < points; i++) {
        const auto arguments = draw(random);
        newlib_errno = 0;
        const double result = std::apply(ours, arguments);
        const int our_errno = newlib_errno;
        errno = 0;
        const double expected = std::apply(host, arguments);
        const int host_errno = errno;
        const uint64_t distance = ulps_between(result, expected);
        if (distance > worst || worst_at.empty()) {
            worst = distance;
            worst_at =
                describe_arguments(arguments) + ": " + describe(result) + ", glibc " + describe(expected);
        }
        if (our_errno != host_errno && errno_differences++ == 0)
            errno_at = describe_arguments(arguments) + ": errno " + std::to_string(our_errno) + ", glibc " +
                std::to_string(host_errno);
    }
    std::printf("%-46s max %" PRIu64 " ulp over %d points\n", what, worst, points);
    EXPECT_LE(worst, allowed) << what << ", worst at " << worst_at;
    EXPECT_EQ(errno_differences, 0) << what << ", first at " << errno_at;
}

auto one_of(double x) { return std::make_tuple(x); }
auto two_of(double x, double y) { return std::make_tuple(x, y); }

// glibc's function, as a call the compiler cannot evaluate itself.
#define GLIBC(function) [](auto... arguments) { return function(arguments...); }

TEST(math, sqrt_floor_ceil_fabs_fmod_copysign_and_scalbn_give_glibc_results_bit_for_bit)
{
    sweep(
        "sqrt, positive doubles", 0,
        [](Random &r) { return one_of(random_bits(r, subnormal, largest_finite, positive)); }, newlib_sqrt,
        GLIBC(std::sqrt));
    sweep(
        "sqrt, negative doubles", 0,
        [](Random &r) { return one_of(-random_bits(r, subnormal, largest_finite, positive)); }, newlib_sqrt,
        GLIBC(std::sqrt));

    // Integers, halves and the fractions between, to beyond 2^53.
    const auto rounding_range = [](Random &r) { return one_of(random_bits(r, one - 4, one + 56)); };
    const auto halves = [](Random &r) {
        return one_of(
            double(std::uniform_int_distribution<int64_t>(-(int64_t(1) << 53), int64_t(1) << 53)(r)) / 2);
    };
    const auto any_double = [](Random &r) { return one_of(random_bits(r, subnormal, largest_finite)); };
    sweep("floor, around the integers", 0, rounding_range, newlib_floor, GLIBC(std::floor));
    sweep("floor, halves", 0, halves, newlib_floor, GLIBC(std::floor));
    sweep("floor, any double", 0, any_double, newlib_floor, GLIBC(std::floor));
    sweep("ceil, around the integers", 0, rounding_range, newlib_ceil, GLIBC(std::ceil));
    sweep("ceil, halves", 0, halves, newlib_ceil, GLIBC(std::ceil));
    sweep("ceil, any double", 0, any_double, newlib_ceil, GLIBC(std::ceil));
    sweep("fabs, any double", 0, any_double, newlib_fabs, GLIBC(std::fabs));

    sweep(
        "fmod, any doubles", 0,
        [](Random &r) {
            return two_of(random_bits(r, subnormal, largest_finite),
                          random_bits(r, subnormal, largest_finite));
        },
        newlib_fmod, GLIBC(std::fmod));
    // x up to 2^64 times y: the quotient's bits all matter.
    sweep(
        "fmod, x a little larger than y", 0,
        [](Random &r) {
            const double y = random_bits(r, 1, largest_finite - 64);
            return two_of(std::ldexp(uniform(r, -1, 1), std::uniform_int_distribution<int>(0, 64)(r)) * y, y);
        },
        newlib_fmod, GLIBC(std::fmod));

    sweep(
        "copysign, any doubles", 0,
        [](Random &r) {
            return two_of(random_bits(r, subnormal, largest_finite),
                          random_bits(r, subnormal, largest_finite));
        },
        newlib_copysign, GLIBC(std::copysign));
    sweep(
        "scalbn, any double and power", 0,
        [](Random &r) {
            return std::make_tuple(random_bits(r, subnormal, largest_finite),
                                   std::uniform_int_distribution<int>(-2200, 2200)(r));
        },
        newlib_scalbn, GLIBC(std::scalbn));
}

TEST(math, sin_cos_and_tan_are_within_1_ulp_of_glibc_with_its_errno)
{
    const struct {
        const char *name;
        double (*ours)(double);
        double (*host)(double);
    } functions[] = {
        {"sin", newlib_sin, [](double x) { return std::sin(x); }},
        {"cos", newlib_cos, [](double x) { return std::cos(x); }},
        {"tan", newlib_tan, [](double x) { return std::tan(x); }},
    };
    for (const auto &f : functions) {
        // Every finite double, to 2^1024 (reduced by the 1,200 bits of 2/pi);
        // the small and moderate arguments of a game; a few turns.
        sweep((std::string(f.name) + ", any finite double").c_str(), 1,
              [](Random &r) { return one_of(random_bits(r, subnormal, largest_finite)); }, f.ours, f.host);
        sweep((std::string(f.name) + ", 2^-30 to 2^20").c_str(), 1,
              [](Random &r) { return one_of(random_bits(r, one - 30, one + 20)); }, f.ours, f.host);
        sweep((std::string(f.name) + ", -10 to 10").c_str(), 1,
              [](Random &r) { return one_of(uniform(r, -10, 10)); }, f.ours, f.host);
    }
}

TEST(math, atan_and_atan2_are_within_1_ulp_of_glibc_with_its_errno)
{
    sweep(
        "atan, any finite double", 1,
        [](Random &r) { return one_of(random_bits(r, subnormal, largest_finite)); }, newlib_atan,
        GLIBC(std::atan));
    sweep(
        "atan, -4 to 4", 1, [](Random &r) { return one_of(uniform(r, -4, 4)); }, newlib_atan,
        GLIBC(std::atan));
    sweep(
        "atan2, any finite doubles", 1,
        [](Random &r) {
            return two_of(random_bits(r, subnormal, largest_finite),
                          random_bits(r, subnormal, largest_finite));
        },
        newlib_atan2, GLIBC(std::atan2));
    // Points whose y/x is between 2^-70 and 2^70, where the angle is neither
    // 0 nor a multiple of pi/2 to the last bit.
    sweep(
        "atan2, y/x within 2^70 of 1", 1,
        [](Random &r) {
            const double x = random_bits(r, 80, largest_finite - 80);
            return two_of(std::ldexp(random_bits(r, one, one),
                                     std::ilogb(x) + std::uniform_int_distribution<int>(-70, 70)(r)),
                          x);
        },
        newlib_atan2, GLIBC(std::atan2));
}

TEST(math, exp_log_and_pow_are_within_1_ulp_of_glibc_with_its_errno)
{
    // From underflow through the subnormal results to overflow.
    sweep(
        "exp, -746 to 710", 1, [](Random &r) { return one_of(uniform(r, -746, 710)); }, newlib_exp,
        GLIBC(std::exp));
    sweep(
        "exp, |x| from 0 to 1024", 1, [](Random &r) { return one_of(random_bits(r, subnormal, one + 9)); },
        newlib_exp, GLIBC(std::exp));

    sweep(
        "log, any positive double", 1,
        [](Random &r) { return one_of(random_bits(r, subnormal, largest_finite, positive)); }, newlib_log,
        GLIBC(std::log));
    sweep(
        "log, 0.9 to 1.1", 1, [](Random &r) { return one_of(uniform(r, 0.9, 1.1)); }, newlib_log,
        GLIBC(std::log));
    sweep(
        "log, negative doubles", 0,
        [](Random &r) { return one_of(-random_bits(r, subnormal, largest_finite, positive)); }, newlib_log,
        GLIBC(std::log));

    // y spreads x^y over every exponent, from underflow to overflow.
    sweep(
        "pow, any positive x, x^y from 2^-1100 to 2^1050", 1,
        [](Random &r) {
            double x = random_bits(r, subnormal, largest_finite, positive);
            if (x == 1)
                x = 2;
            return two_of(x, uniform(r, -1100, 1050) / std::log2(x));
        },
        newlib_pow, GLIBC(std::pow));
    sweep(
        "pow, x within 2^-10 of 1, |y| to 2^20", 1,
        [](Random &r) { return two_of(1 + uniform(r, -0x1p-10, 0x1p-10), uniform(r, -0x1p20, 0x1p20)); },
        newlib_pow, GLIBC(std::pow));
    sweep(
        "pow, negative x, integer y", 1,
        [](Random &r) {
            return two_of(-random_bits(r, one - 20, one + 20, positive),
                          double(std::uniform_int_distribution<int>(-60, 60)(r)));
        },
        newlib_pow, GLIBC(std::pow));
    sweep(
        "pow, any doubles", 1,
        [](Random &r) {
            return two_of(random_bits(r, subnormal, largest_finite),
                          random_bits(r, subnormal, largest_finite));
        },
        newlib_pow, GLIBC(std::pow));
}

}  // namespace

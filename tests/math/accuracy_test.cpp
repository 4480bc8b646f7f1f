// The DOS math library's accuracy: its host build (newlib_math_host, the
// same sources and flags as the DOS builds, for x86-64) against the host's
// glibc over seeded random sweeps of each function's useful domain, in
// double and in float.  Every result must be within 1 ulp of glibc's (0 for
// the exact functions), and errno must be what glibc sets.  Each sweep
// prints its worst distance, the figures of the library's accuracy.

#include "sweep.h"

namespace {

using namespace sweeps;

template <typename T> void exact_functions()
{
    using N = Newlib<T>;
    constexpr int largest = Format<T>::largest_finite;
    constexpr int one = Format<T>::one;
    constexpr int digits = std::numeric_limits<T>::digits;
    const auto any_value = [](Random &r) { return one_of(random_bits<T>(r, subnormal, largest)); };
    const auto any_pair = [](Random &r) {
        return two_of(random_bits<T>(r, subnormal, largest), random_bits<T>(r, subnormal, largest));
    };

    sweep(
        label<T>("sqrt", "positive"), 0,
        [](Random &r) { return one_of(random_bits<T>(r, subnormal, largest, positive)); }, N::sqrt,
        GLIBC(std::sqrt));
    sweep(
        label<T>("sqrt", "negative"), 0,
        [](Random &r) { return one_of(-random_bits<T>(r, subnormal, largest, positive)); }, N::sqrt,
        GLIBC(std::sqrt));

    // Integers, halves and the fractions between, to beyond the last
    // fraction bit.
    const auto around_integers = [](Random &r) {
        return one_of(random_bits<T>(r, one - 4, one + digits + 3));
    };
    const auto halves = [](Random &r) {
        const int64_t bound = int64_t(1) << digits;
        return one_of(T(std::uniform_int_distribution<int64_t>(-bound, bound)(r)) / 2);
    };
    sweep(label<T>("floor", "around the integers"), 0, around_integers, N::floor, GLIBC(std::floor));
    sweep(label<T>("floor", "halves"), 0, halves, N::floor, GLIBC(std::floor));
    sweep(label<T>("floor", "any value"), 0, any_value, N::floor, GLIBC(std::floor));
    sweep(label<T>("ceil", "around the integers"), 0, around_integers, N::ceil, GLIBC(std::ceil));
    sweep(label<T>("ceil", "halves"), 0, halves, N::ceil, GLIBC(std::ceil));
    sweep(label<T>("ceil", "any value"), 0, any_value, N::ceil, GLIBC(std::ceil));
    sweep(label<T>("fabs", "any value"), 0, any_value, N::fabs, GLIBC(std::fabs));

    sweep(label<T>("fmod", "any values"), 0, any_pair, N::fmod, GLIBC(std::fmod));
    // x up to 2^64 times y: the quotient's bits all matter.
    sweep(
        label<T>("fmod", "x up to 2^64 times y"), 0,
        [](Random &r) {
            const T y = random_bits<T>(r, 1, largest - 64);
            return two_of(std::ldexp(uniform<T>(r, -1, 1), uniform_int(r, 0, 64)) * y, y);
        },
        N::fmod, GLIBC(std::fmod));

    sweep(label<T>("copysign", "any values"), 0, any_pair, N::copysign, GLIBC(std::copysign));
    sweep(
        label<T>("scalbn", "any value and power"), 0,
        [](Random &r) {
            const int range = 2 * largest + 100;
            return std::make_tuple(random_bits<T>(r, subnormal, largest), uniform_int(r, -range, range));
        },
        N::scalbn, GLIBC(std::scalbn));
}

TEST(math, sqrt_floor_ceil_fabs_fmod_copysign_and_scalbn_give_glibc_results_bit_for_bit)
{
    exact_functions<double>();
    exact_functions<float>();
}

template <typename T> void trigonometric_functions()
{
    using N = Newlib<T>;
    constexpr int largest = Format<T>::largest_finite;
    constexpr int one = Format<T>::one;
    const struct {
        const char *name;
        T (*ours)(T);
        T (*host)(T);
    } functions[] = {
        {"sin", N::sin, [](T x) { return std::sin(x); }},
        {"cos", N::cos, [](T x) { return std::cos(x); }},
        {"tan", N::tan, [](T x) { return std::tan(x); }},
        {"sine of sincos",
         [](T x) {
             T sine, cosine;
             N::sincos(x, &sine, &cosine);
             return sine;
         },
         [](T x) { return std::sin(x); }},
        {"cosine of sincos",
         [](T x) {
             T sine, cosine;
             N::sincos(x, &sine, &cosine);
             return cosine;
         },
         [](T x) { return std::cos(x); }},
    };
    for (const auto &f : functions) {
        // Every finite value, to the largest (reduced by the bits of 2/pi);
        // the small and moderate arguments of a game; a few turns.
        sweep(
            label<T>(f.name, "any finite value"), 1,
            [](Random &r) { return one_of(random_bits<T>(r, subnormal, largest)); }, f.ours, f.host);
        sweep(
            label<T>(f.name, "2^-30 to 2^20"), 1,
            [](Random &r) { return one_of(random_bits<T>(r, one - 30, one + 20)); }, f.ours, f.host);
        sweep(
            label<T>(f.name, "-10 to 10"), 1, [](Random &r) { return one_of(uniform<T>(r, -10, 10)); },
            f.ours, f.host);
    }
}

TEST(math, sin_cos_tan_and_sincos_are_within_1_ulp_of_glibc_with_its_errno)
{
    trigonometric_functions<double>();
    trigonometric_functions<float>();
}

template <typename T> void arctangents()
{
    using N = Newlib<T>;
    constexpr int largest = Format<T>::largest_finite;
    constexpr int one = Format<T>::one;
    sweep(
        label<T>("atan", "any finite value"), 1,
        [](Random &r) { return one_of(random_bits<T>(r, subnormal, largest)); }, N::atan, GLIBC(std::atan));
    sweep(
        label<T>("atan", "-4 to 4"), 1, [](Random &r) { return one_of(uniform<T>(r, -4, 4)); }, N::atan,
        GLIBC(std::atan));
    sweep(
        label<T>("atan2", "any finite values"), 1,
        [](Random &r) {
            return two_of(random_bits<T>(r, subnormal, largest), random_bits<T>(r, subnormal, largest));
        },
        N::atan2, GLIBC(std::atan2));
    // Points whose y/x is within a few more than the type's digits of 1 in
    // exponent, where the angle is neither 0 nor a multiple of pi/2 to the
    // last bit.
    sweep(
        label<T>("atan2", "y/x near 1 in exponent"), 1,
        [](Random &r) {
            constexpr int spread = std::numeric_limits<T>::digits + 17;
            const T x = random_bits<T>(r, spread + 10, largest - spread - 10);
            return two_of(
                std::ldexp(random_bits<T>(r, one, one), std::ilogb(x) + uniform_int(r, -spread, spread)), x);
        },
        N::atan2, GLIBC(std::atan2));
}

TEST(math, atan_and_atan2_are_within_1_ulp_of_glibc_with_its_errno)
{
    arctangents<double>();
    arctangents<float>();
}

template <typename T> void exponentials()
{
    using N = Newlib<T>;
    using limits = std::numeric_limits<T>;
    constexpr int largest = Format<T>::largest_finite;
    constexpr int one = Format<T>::one;
    // Exponents of 2 from where every result underflows to where every one
    // overflows (-1075 to 1024 for double).
    constexpr T lowest_power = limits::min_exponent - limits::digits - 1;
    constexpr T highest_power = limits::max_exponent;

    // From underflow through the subnormal results to overflow.
    sweep(
        label<T>("exp", "underflow to overflow"), 1,
        [](Random &r) {
            return one_of(uniform<T>(r, lowest_power * T(M_LN2) - 1, highest_power * T(M_LN2) + 1));
        },
        N::exp, GLIBC(std::exp));
    sweep(
        label<T>("exp", "|x| from 0 to 1024"), 1,
        [](Random &r) { return one_of(random_bits<T>(r, subnormal, one + 9)); }, N::exp, GLIBC(std::exp));

    sweep(
        label<T>("log", "any positive value"), 1,
        [](Random &r) { return one_of(random_bits<T>(r, subnormal, largest, positive)); }, N::log,
        GLIBC(std::log));
    sweep(
        label<T>("log", "0.9 to 1.1"), 1, [](Random &r) { return one_of(uniform<T>(r, T(0.9), T(1.1))); },
        N::log, GLIBC(std::log));
    sweep(
        label<T>("log", "negative values"), 0,
        [](Random &r) { return one_of(-random_bits<T>(r, subnormal, largest, positive)); }, N::log,
        GLIBC(std::log));

    // y spreads x^y over every exponent, from underflow to overflow.
    sweep(
        label<T>("pow", "any positive x, x^y underflow to overflow"), 1,
        [](Random &r) {
            T x = random_bits<T>(r, subnormal, largest, positive);
            if (x == 1)
                x = 2;
            return two_of(
                x, T(uniform<double>(r, lowest_power - 25, highest_power + 25) / std::log2(double(x))));
        },
        N::pow, GLIBC(std::pow));
    sweep(
        label<T>("pow", "x within 2^-10 of 1, |y| to 2^20"), 1,
        [](Random &r) {
            return two_of(T(1 + uniform<double>(r, -0x1p-10, 0x1p-10)), uniform<T>(r, -0x1p20, 0x1p20));
        },
        N::pow, GLIBC(std::pow));
    sweep(
        label<T>("pow", "negative x, integer y"), 1,
        [](Random &r) {
            return two_of(-random_bits<T>(r, one - 20, one + 20, positive), T(uniform_int(r, -60, 60)));
        },
        N::pow, GLIBC(std::pow));
    sweep(
        label<T>("pow", "any values"), 1,
        [](Random &r) {
            return two_of(random_bits<T>(r, subnormal, largest), random_bits<T>(r, subnormal, largest));
        },
        N::pow, GLIBC(std::pow));
}

TEST(math, exp_log_and_pow_are_within_1_ulp_of_glibc_with_its_errno)
{
    exponentials<double>();
    exponentials<float>();
}

}  // namespace

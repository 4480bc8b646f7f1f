// The accuracy of the rest of C11's functions in the DOS math library (its
// host build against glibc, as accuracy_test.cpp): sweeps of each one's
// domain and beyond it (for errno), in double and in float.  Each must be
// within 1 ulp of glibc's and exact where C's function is (the rounding
// functions, remainders, fma, frexp, ...), with glibc's errno, but where
// newlib's double is further (fdlibm's, as measured by these sweeps):
// tanh and log10 near 1 (2 ulps), cbrt (3), erfc (3), lgamma near its
// zeros and tgamma (exp of lgamma: thousands).  The float forms of those
// are the double ones rounded, within 1 ulp.

#include "sweep.h"

namespace {

using namespace sweeps;

// n ulps in double, 1 in float.
template <typename T> struct Double {
    static constexpr uint64_t two = sizeof(T) == sizeof(double) ? 2 : 1;
    static constexpr uint64_t three = sizeof(T) == sizeof(double) ? 3 : 1;
};

template <typename T> struct Domain {
    static constexpr int largest = Format<T>::largest_finite;
    static constexpr int one = Format<T>::one;
    static constexpr int digits = std::numeric_limits<T>::digits;
    // Where exp overflows: about 709.8 for double, 88.7 for float.
    static T overflow() { return std::log(std::numeric_limits<T>::max()); }
};

template <typename T> auto any_value()
{
    return [](Random &r) { return one_of(random_bits<T>(r, subnormal, Domain<T>::largest)); };
}
template <typename T> auto any_positive()
{
    return [](Random &r) { return one_of(random_bits<T>(r, subnormal, Domain<T>::largest, positive)); };
}
template <typename T> auto any_negative()
{
    return [](Random &r) { return one_of(-random_bits<T>(r, subnormal, Domain<T>::largest, positive)); };
}
template <typename T> auto any_pair()
{
    return [](Random &r) {
        return two_of(random_bits<T>(r, subnormal, Domain<T>::largest),
                      random_bits<T>(r, subnormal, Domain<T>::largest));
    };
}
template <typename T> auto between(T low, T high)
{
    return [=](Random &r) { return one_of(uniform<T>(r, low, high)); };
}
// Values below 2^-(digits + 8) to 1 in magnitude, where the functions that
// are x near 0 must be x to the last bit.
template <typename T> auto small_values()
{
    return [](Random &r) { return one_of(random_bits<T>(r, subnormal, Domain<T>::one)); };
}

template <typename T> void inverse_and_hyperbolic()
{
    using N = Newlib<T>;
    using D = Domain<T>;
    const T big = D::overflow() + 5;
    sweep(label<T>("asin", "-1 to 1"), 1, between<T>(-1, 1), N::asin, GLIBC(std::asin));
    sweep(label<T>("asin", "any value"), 1, any_value<T>(), N::asin, GLIBC(std::asin));
    sweep(label<T>("acos", "-1 to 1"), 1, between<T>(-1, 1), N::acos, GLIBC(std::acos));
    sweep(label<T>("acos", "any value"), 1, any_value<T>(), N::acos, GLIBC(std::acos));
    sweep(label<T>("sinh", "to overflow and beyond"), 1, between<T>(-big, big), N::sinh, GLIBC(std::sinh));
    sweep(label<T>("sinh", "|x| below 1"), 1, small_values<T>(), N::sinh, GLIBC(std::sinh));
    sweep(label<T>("cosh", "to overflow and beyond"), 1, between<T>(-big, big), N::cosh, GLIBC(std::cosh));
    sweep(label<T>("tanh", "-25 to 25"), Double<T>::two, between<T>(-25, 25), N::tanh, GLIBC(std::tanh));
    sweep(label<T>("tanh", "any value"), 1, any_value<T>(), N::tanh, GLIBC(std::tanh));
    sweep(label<T>("asinh", "any value"), 1, any_value<T>(), N::asinh, GLIBC(std::asinh));
    sweep(label<T>("asinh", "-4 to 4"), 1, between<T>(-4, 4), N::asinh, GLIBC(std::asinh));
    sweep(label<T>("acosh", "any value"), 1, any_value<T>(), N::acosh, GLIBC(std::acosh));
    sweep(label<T>("acosh", "1 to 4"), 1, between<T>(1, 4), N::acosh, GLIBC(std::acosh));
    sweep(label<T>("atanh", "-1 to 1"), 1, between<T>(-1, 1), N::atanh, GLIBC(std::atanh));
    sweep(label<T>("atanh", "any value"), 1, any_value<T>(), N::atanh, GLIBC(std::atanh));
}

TEST(math, inverse_trigonometric_and_hyperbolic_functions_are_within_1_ulp_of_glibc_with_its_errno)
{
    inverse_and_hyperbolic<double>();
    inverse_and_hyperbolic<float>();
}

template <typename T> void exponents_and_logarithms()
{
    using N = Newlib<T>;
    using D = Domain<T>;
    using limits = std::numeric_limits<T>;
    const T lowest_power = limits::min_exponent - limits::digits - 1, highest_power = limits::max_exponent;
    sweep(label<T>("cbrt", "any value"), Double<T>::three, any_value<T>(), N::cbrt, GLIBC(std::cbrt));
    sweep(label<T>("exp2", "underflow to overflow"), 1, between<T>(lowest_power - 1, highest_power + 1),
          N::exp2, GLIBC(std::exp2));
    sweep(label<T>("expm1", "-60 to overflow"), 1, between<T>(-60, D::overflow() + 1), N::expm1,
          GLIBC(std::expm1));
    sweep(label<T>("expm1", "|x| below 1"), 1, small_values<T>(), N::expm1, GLIBC(std::expm1));
    for (const auto &[name, ours, host] : {std::make_tuple(
                                               "log10", N::log10, +[](T x) { return std::log10(x); }),
                                           std::make_tuple(
                                               "log2", N::log2, +[](T x) { return std::log2(x); })}) {
        sweep(label<T>(name, "any positive value"), 1, any_positive<T>(), ours, host);
        sweep(label<T>(name, "0.9 to 1.1"), Double<T>::two, between<T>(T(0.9), T(1.1)), ours, host);
        sweep(label<T>(name, "negative values"), 0, any_negative<T>(), ours, host);
    }
    sweep(label<T>("log1p", "-1 to 1"), 1, between<T>(-1, 1), N::log1p, GLIBC(std::log1p));
    sweep(label<T>("log1p", "|x| below 1"), 1, small_values<T>(), N::log1p, GLIBC(std::log1p));
    sweep(label<T>("log1p", "any value"), 1, any_value<T>(), N::log1p, GLIBC(std::log1p));
    sweep(label<T>("logb", "any value"), 0, any_value<T>(), N::logb, GLIBC(std::logb));
    sweep(
        label<T>("ilogb", "any value"), 0, any_value<T>(), [](T x) { return double(N::ilogb(x)); },
        [](T x) { return double(std::ilogb(x)); });
}

TEST(math, cbrt_exponentials_and_logarithms_are_within_1_ulp_of_glibc_with_its_errno)
{
    exponents_and_logarithms<double>();
    exponents_and_logarithms<float>();
}

template <typename T> void rounding_and_parts()
{
    using N = Newlib<T>;
    using D = Domain<T>;
    const auto around_integers = [](Random &r) {
        return one_of(random_bits<T>(r, D::one - 4, D::one + D::digits + 3));
    };
    const auto halves = [](Random &r) {
        const int64_t bound = int64_t(1) << D::digits;
        return one_of(T(std::uniform_int_distribution<int64_t>(-bound, bound)(r)) / 2);
    };
    // Within the range of the DOS builds' 32-bit long, and of long long.
    const auto within_long = [](Random &r) { return one_of(random_bits<T>(r, D::one - 4, D::one + 30)); };
    const auto within_long_long = [](Random &r) {
        return one_of(random_bits<T>(r, D::one - 4, D::one + 62));
    };
    const struct {
        const char *name;
        T (*ours)(T);
        T (*host)(T);
    } roundings[] = {{"round", N::round, [](T x) { return std::round(x); }},
                     {"trunc", N::trunc, [](T x) { return std::trunc(x); }},
                     {"rint", N::rint, [](T x) { return std::rint(x); }},
                     {"nearbyint", N::nearbyint, [](T x) { return std::nearbyint(x); }}};
    for (const auto &f : roundings) {
        sweep(label<T>(f.name, "around the integers"), 0, around_integers, f.ours, f.host);
        sweep(label<T>(f.name, "halves"), 0, halves, f.ours, f.host);
        sweep(label<T>(f.name, "any value"), 0, any_value<T>(), f.ours, f.host);
    }
    sweep(
        label<T>("lround", "within long"), 0, within_long, [](T x) { return double(N::lround(x)); },
        [](T x) { return double(std::lround(x)); });
    sweep(
        label<T>("lrint", "within long"), 0, within_long, [](T x) { return double(N::lrint(x)); },
        [](T x) { return double(std::lrint(x)); });
    sweep(
        label<T>("lround", "halves"), 0, halves, [](T x) { return double(N::lround(x)); },
        [](T x) { return double(std::lround(x)); });
    sweep(
        label<T>("lrint", "halves"), 0, halves, [](T x) { return double(N::lrint(x)); },
        [](T x) { return double(std::lrint(x)); });
    sweep(
        label<T>("llround", "within long long"), 0, within_long_long,
        [](T x) { return double(N::llround(x)); }, [](T x) { return double(std::llround(x)); });
    sweep(
        label<T>("llrint", "within long long"), 0, within_long_long, [](T x) { return double(N::llrint(x)); },
        [](T x) { return double(std::llrint(x)); });

    // frexp's and modf's two results: one sweep for each.
    sweep(
        label<T>("frexp", "fraction of any value"), 0, any_value<T>(),
        [](T x) {
            int e;
            return N::frexp(x, &e);
        },
        [](T x) {
            int e;
            return std::frexp(x, &e);
        });
    sweep(
        label<T>("frexp", "exponent of any value"), 0, any_value<T>(),
        [](T x) {
            int e;
            N::frexp(x, &e);
            return double(e);
        },
        [](T x) {
            int e;
            std::frexp(x, &e);
            return double(e);
        });
    sweep(
        label<T>("modf", "fraction of any value"), 0, around_integers,
        [](T x) {
            T i;
            return N::modf(x, &i);
        },
        [](T x) {
            T i;
            return std::modf(x, &i);
        });
    sweep(
        label<T>("modf", "integer part of any value"), 0, any_value<T>(),
        [](T x) {
            T i;
            N::modf(x, &i);
            return i;
        },
        [](T x) {
            T i;
            std::modf(x, &i);
            return i;
        });
    const auto value_and_power = [](Random &r) {
        const int range = 2 * D::largest + 100;
        return std::make_tuple(random_bits<T>(r, subnormal, D::largest), uniform_int(r, -range, range));
    };
    sweep(label<T>("ldexp", "any value and power"), 0, value_and_power, N::ldexp, GLIBC(std::ldexp));
    sweep(
        label<T>("scalbln", "any value and power"), 0,
        [&](Random &r) {
            const auto [x, n] = value_and_power(r);
            return std::make_tuple(x, long(n));
        },
        N::scalbln, GLIBC(std::scalbln));
}

TEST(math, rounding_frexp_modf_and_ldexp_give_glibc_results_bit_for_bit)
{
    rounding_and_parts<double>();
    rounding_and_parts<float>();
}

template <typename T> void two_argument_functions()
{
    using N = Newlib<T>;
    using D = Domain<T>;
    // Pairs whose exponents are within the type's digits and a few of each
    // other: where remainders have quotients of every size and hypot's
    // smaller side counts.
    const auto close_pair = [](Random &r) {
        const T y = random_bits<T>(r, 1, D::largest - D::digits - 8);
        const int spread = D::digits + 8;
        return two_of(
            std::ldexp(random_bits<T>(r, D::one, D::one), std::ilogb(y) + uniform_int(r, -4, spread)), y);
    };
    sweep(label<T>("hypot", "any values"), 1, any_pair<T>(), N::hypot, GLIBC(std::hypot));
    sweep(label<T>("hypot", "close in exponent"), 1, close_pair, N::hypot, GLIBC(std::hypot));
    sweep(label<T>("remainder", "any values"), 0, any_pair<T>(), N::remainder, GLIBC(std::remainder));
    sweep(label<T>("remainder", "close in exponent"), 0, close_pair, N::remainder, GLIBC(std::remainder));
    const auto remquo_of = [](auto function) {
        return [=](T x, T y) {
            int quotient = 0;
            const T result = function(x, y, &quotient);
            return two_of(result, T((quotient < 0 ? -1 : 1) * ((quotient < 0 ? -quotient : quotient) & 7)));
        };
    };
    // remquo's result and its quotient's sign and 3 low bits, which C asks.
    for (const int part : {0, 1}) {
        const auto pick = [=](auto function) {
            return [=](T x, T y) {
                const auto both = remquo_of(function)(x, y);
                return part == 0 ? std::get<0>(both) : std::get<1>(both);
            };
        };
        const char *what = part == 0 ? "result, close in exponent" : "quotient, close in exponent";
        sweep(label<T>("remquo", what), 0, close_pair, pick(N::remquo),
              pick([](T x, T y, int *q) { return std::remquo(x, y, q); }));
    }
    sweep(label<T>("fmin", "any values"), 0, any_pair<T>(), N::fmin, GLIBC(std::fmin));
    sweep(label<T>("fmax", "any values"), 0, any_pair<T>(), N::fmax, GLIBC(std::fmax));
    sweep(label<T>("fdim", "any values"), 0, any_pair<T>(), N::fdim, GLIBC(std::fdim));
    sweep(label<T>("nextafter", "any values"), 0, any_pair<T>(), N::nextafter, GLIBC(std::nextafter));
    sweep(
        label<T>("nextafter", "subnormals"), 0,
        [](Random &r) {
            return two_of(random_bits<T>(r, subnormal, subnormal + 1),
                          random_bits<T>(r, subnormal, subnormal + 1));
        },
        N::nextafter, GLIBC(std::nextafter));
    // y any long double, or x's neighbours in long double, where only an
    // exact comparison tells the direction.
    sweep(
        label<T>("nexttoward", "x's long double neighbours and any"), 0,
        [](Random &r) {
            const T x = random_bits<T>(r, subnormal, D::largest);
            const long double inf = std::numeric_limits<long double>::infinity();
            switch (uniform_int(r, 0, 3)) {
            case 0: return std::make_tuple(x, std::nextafter((long double)x, inf));
            case 1: return std::make_tuple(x, std::nextafter((long double)x, -inf));
            case 2: return std::make_tuple(x, (long double)x);
            default: return std::make_tuple(x, (long double)random_bits<T>(r, subnormal, D::largest));
            }
        },
        N::nexttoward, GLIBC(std::nexttoward));
}

TEST(math, hypot_remainders_fmin_fmax_fdim_and_nextafter_are_glibc_s_with_its_errno)
{
    two_argument_functions<double>();
    two_argument_functions<float>();
}

template <typename T> void fused_multiply_add()
{
    using N = Newlib<T>;
    using D = Domain<T>;
    sweep(
        label<T>("fma", "any values"), 0,
        [](Random &r) {
            return std::make_tuple(random_bits<T>(r, subnormal, D::largest),
                                   random_bits<T>(r, subnormal, D::largest),
                                   random_bits<T>(r, subnormal, D::largest));
        },
        N::fma, GLIBC(std::fma));
    // z close to -x * y: the product's low half decides, and its sign.
    sweep(
        label<T>("fma", "z near -x * y"), 0,
        [](Random &r) {
            const T x = random_bits<T>(r, D::one - 40, D::one + 40),
                    y = random_bits<T>(r, D::one - 40, D::one + 40);
            T z = -(x * y);
            for (int steps = uniform_int(r, -3, 3); steps != 0; steps += steps < 0 ? 1 : -1)
                z = std::nextafter(z, steps < 0 ? -INFINITY : INFINITY);
            return std::make_tuple(x, y, z);
        },
        N::fma, GLIBC(std::fma));
    // Products near the smallest subnormals and beyond the largest.
    sweep(
        label<T>("fma", "products that underflow or overflow"), 0,
        [](Random &r) {
            const bool low = uniform_int(r, 0, 1);
            const T x = random_bits<T>(r, low ? 1 : D::largest / 2 + 10, low ? D::one / 2 : D::largest);
            const T y = random_bits<T>(r, low ? 1 : D::largest / 2 + 10, low ? D::one / 2 : D::largest);
            return std::make_tuple(x, y, random_bits<T>(r, subnormal, low ? 3 : D::largest));
        },
        N::fma, GLIBC(std::fma));
}

TEST(math, fma_rounds_once_as_glibc)
{
    fused_multiply_add<double>();
    fused_multiply_add<float>();
}

// newlib's erf, erfc, lgamma and tgamma (fdlibm's), held to their
// distance from glibc's as measured: erfc's, lgamma's near the zeros of
// its negative arguments, tgamma's (exp of lgamma, whose error grows with
// lgamma's size); the float ones within 1 ulp of glibc's double rounded.
template <typename T> struct GammaAllowance;
template <> struct GammaAllowance<double> {
    static constexpr uint64_t erf = 1, erfc = 3, lgamma = 1, lgamma_near_zeros = 1 << 12, tgamma = 1 << 11;
};
template <> struct GammaAllowance<float> {
    static constexpr uint64_t erf = 1, erfc = 1, lgamma = 1, lgamma_near_zeros = 1, tgamma = 1;
};

// The reference of a float function computed in double: glibc's double
// rounded to float, with ERANGE where the rounding overflows or gives 0.
// glibc's own erfcf, lgammaf and tgammaf are up to 5 ulps off (against its
// long double functions), and erfcf gives 0 for results of 2^-149.
template <typename T> auto reference(double (*host)(double))
{
    return [=](T x) {
        const double result = host(x);
        const T rounded = T(result);
        if (std::isfinite(x) &&
            ((std::isinf(rounded) && !std::isinf(result)) || (rounded == 0 && result != 0)))
            errno = ERANGE;
        return rounded;
    };
}

template <typename T> void error_and_gamma_functions()
{
    using N = Newlib<T>;
    using A = GammaAllowance<T>;
    const T tail = sizeof(T) == sizeof(double) ? 28 : 11;  // where erfc underflows
    const auto erf = reference<T>(std::erf), erfc = reference<T>(std::erfc);
    const auto lgamma = reference<T>(std::lgamma), tgamma = reference<T>(std::tgamma);
    sweep(label<T>("erf", "-6 to 6"), A::erf, between<T>(-6, 6), N::erf, erf);
    sweep(label<T>("erf", "any value"), A::erf, any_value<T>(), N::erf, erf);
    sweep(label<T>("erfc", "-6 to 1"), A::erfc, between<T>(-6, 1), N::erfc, erfc);
    sweep(label<T>("erfc", "1 to its underflow"), A::erfc, between<T>(1, tail), N::erfc, erfc);
    sweep(label<T>("erfc", "any value"), A::erfc, any_value<T>(), N::erfc, erfc);
    sweep(label<T>("lgamma", "0 to 2^20"), A::lgamma, between<T>(0, 0x1p20), N::lgamma, lgamma);
    sweep(label<T>("lgamma", "any positive value"), A::lgamma, any_positive<T>(), N::lgamma, lgamma);
    sweep(label<T>("lgamma", "-170 to 0"), A::lgamma_near_zeros, between<T>(-170, 0), N::lgamma, lgamma);
    sweep(label<T>("tgamma", "-180 to 180"), A::tgamma, between<T>(-180, 180), N::tgamma, tgamma);
    sweep(label<T>("tgamma", "|x| below 1"), A::tgamma, small_values<T>(), N::tgamma, tgamma);
}

TEST(math, erf_erfc_lgamma_and_tgamma_are_as_near_glibc_as_newlib_is_with_its_errno)
{
    error_and_gamma_functions<double>();
    error_and_gamma_functions<float>();
}

}  // namespace

// The IEEE formats of double and float as the math tests handle them: bit
// patterns, random bit patterns by binade, and the distance between two
// results (ours and the host's) in units in the last place.
#ifndef TESTS_MATH_IEEE_FORMAT_H
#define TESTS_MATH_IEEE_FORMAT_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

template <typename T> struct Format;
template <> struct Format<double> {
    using Bits = uint64_t;
    static constexpr int fraction_bits = 52;
    static constexpr int largest_finite = 2046;  // biased exponents; 0 holds the subnormals
    static constexpr int one = 1023;             // the biased exponent of [1, 2)
};
template <> struct Format<float> {
    using Bits = uint32_t;
    static constexpr int fraction_bits = 23;
    static constexpr int largest_finite = 254;
    static constexpr int one = 127;
};

template <typename T> typename Format<T>::Bits bits_of(T x)
{
    typename Format<T>::Bits bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

template <typename T> T from_bits(typename Format<T>::Bits bits)
{
    T x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

enum Sign { positive, either_sign };

// A random bit pattern with a biased exponent in [low, high]: every binade
// of the range equally often, whatever the width of the values in it.
template <typename T> T random_bits(std::mt19937_64 &random, int low, int high, Sign sign = either_sign)
{
    using Bits = typename Format<T>::Bits;
    constexpr int fraction_bits = Format<T>::fraction_bits;
    const Bits exponent = Bits(std::uniform_int_distribution<int>(low, high)(random));
    const Bits negative = sign == either_sign ? Bits(random() & 1) : 0;
    const Bits fraction = Bits(random() & ((uint64_t(1) << fraction_bits) - 1));
    return from_bits<T>(Bits(negative << (8 * sizeof(T) - 1)) | Bits(exponent << fraction_bits) | fraction);
}

// How many values of the type lie between a and b, counting one of them: 0
// for the same value.  Results that must be exact count as infinitely far
// apart unless their bits are equal: zeros (whose sign matters),
// infinities, and a NaN against anything else.  Two NaNs are 0 apart
// whatever their bits (the tests of special arguments compare NaN bits
// themselves).
template <typename T> uint64_t ulps_between(T a, T b)
{
    constexpr uint64_t far = std::numeric_limits<uint64_t>::max();
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) ? 0 : far;
    if (a == 0 || b == 0 || std::isinf(a) || std::isinf(b) || std::signbit(a) != std::signbit(b))
        return bits_of(a) == bits_of(b) ? 0 : far;
    const uint64_t x = bits_of(a), y = bits_of(b);  // same sign: ordered as integers
    return x > y ? x - y : y - x;
}

#endif

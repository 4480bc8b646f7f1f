// Comparing two results of a math function, ours and the host's: their bit
// patterns and their distance in units in the last place.
#ifndef TESTS_MATH_DOUBLE_COMPARE_H
#define TESTS_MATH_DOUBLE_COMPARE_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

inline uint64_t bits_of(double x)
{
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline double double_from_bits(uint64_t bits)
{
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// How many doubles lie between a and b, counting one of them: 0 for the same
// double.  Results that must be exact count as infinitely far apart unless
// their bits are equal: zeros (whose sign matters), infinities and a NaN
// against anything else.  Two NaNs are 0 apart whatever their bits (the
// tests of special arguments compare NaN bits themselves).
inline uint64_t ulps_between(double a, double b)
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

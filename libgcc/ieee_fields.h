// The fields of IEEE 754 doubles and floats that the helpers test, read
// from the bits, with no floating-point operation (which would call the
// helpers themselves).
#ifndef DOS_FLOAT_IEEE_FIELDS_H
#define DOS_FLOAT_IEEE_FIELDS_H

#include <stdint.h>

namespace ieee {

constexpr uint32_t double_exponent_all_ones = 0x7FF;
constexpr uint32_t double_bias = 1023;
constexpr unsigned double_fraction_bits = 52;
constexpr uint32_t float_exponent_all_ones = 0xFF;
constexpr uint32_t float_bias = 127;
constexpr unsigned float_fraction_bits = 23;

inline uint64_t bits(double x)
{
    uint64_t b;
    __builtin_memcpy(&b, &x, sizeof b);
    return b;
}

inline uint32_t bits(float x)
{
    uint32_t b;
    __builtin_memcpy(&b, &x, sizeof b);
    return b;
}

// The biased exponent field: 0 for zeros and subnormals, all ones for
// infinities and NaNs.  (The high word alone, for the 16-bit build's sake.)
inline uint32_t exponent(double x)
{
    uint32_t high;
    __builtin_memcpy(&high, reinterpret_cast<const char *>(&x) + 4, sizeof high);
    return (high >> (double_fraction_bits - 32)) & double_exponent_all_ones;
}

inline uint32_t exponent(float x) { return (bits(x) >> float_fraction_bits) & float_exponent_all_ones; }

inline bool sign(double x) { return (bits(x) >> 63) != 0; }
inline bool sign(float x) { return (bits(x) >> 31) != 0; }

inline uint64_t fraction(double x) { return bits(x) & ((uint64_t(1) << double_fraction_bits) - 1); }
inline uint32_t fraction(float x) { return bits(x) & ((uint32_t(1) << float_fraction_bits) - 1); }

inline double negated(double x)
{
    const uint64_t b = bits(x) ^ (uint64_t(1) << 63);
    double result;
    __builtin_memcpy(&result, &b, sizeof result);
    return result;
}

inline float negated(float x)
{
    const uint32_t b = bits(x) ^ (uint32_t(1) << 31);
    float result;
    __builtin_memcpy(&result, &b, sizeof result);
    return result;
}

inline bool is_nan(double x) { return exponent(x) == double_exponent_all_ones && fraction(x) != 0; }
inline bool is_nan(float x) { return exponent(x) == float_exponent_all_ones && fraction(x) != 0; }

}  // namespace ieee

#endif

// int32 -> double without the FPU: sign, exponent and significand built from
// the integer's magnitude.
#include "soft_float.h"

namespace {

constexpr unsigned fraction_bits = 52;
constexpr unsigned exponent_bias = 1023;
constexpr unsigned sign_bit = 63;
constexpr unsigned int32_top_bit = 31;
constexpr uint64_t fraction_mask = (uint64_t(1) << fraction_bits) - 1;

}  // namespace

extern "C" {

uint64_t double_bits_from_int32(int32_t value)
{
    if (value == 0)
        return 0;
    const bool negative = value < 0;
    // The magnitude in unsigned arithmetic, where -INT32_MIN is 2^31.
    const uint32_t magnitude = negative ? 0u - uint32_t(value) : uint32_t(value);
    unsigned top = int32_top_bit;  // index of the leading 1
    while ((magnitude >> top) == 0)
        top--;
    // The leading 1 is implicit; the bits below it become the fraction's top.
    const uint64_t fraction = (uint64_t(magnitude) << (fraction_bits - top)) & fraction_mask;
    const uint64_t exponent = uint64_t(top + exponent_bias) << fraction_bits;
    const uint64_t sign = uint64_t(negative ? 1 : 0) << sign_bit;
    return sign | exponent | fraction;
}

double __floatsidf(int32_t value)
{
    const uint64_t bits = double_bits_from_int32(value);
    double result;
    __builtin_memcpy(&result, &bits, sizeof result);
    return result;
}
}

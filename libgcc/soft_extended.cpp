/*
 * The x87's extended-precision steps in integer arithmetic; see
 * soft_extended.h.
 *
 * A value is held as the x87 holds it: a sign, an unbiased exponent and an
 * explicit 64-bit significand whose top bit is set for every nonzero finite
 * value, so a finite nonzero value is significand * 2^(exponent - 63).
 *
 * Only 64-bit add, subtract, shift and compare are used: the significand
 * division is a restoring shift-and-subtract, one quotient bit per step, so
 * the compiler has no reason to call libgcc's 64-bit division helpers.
 */
#include "soft_extended.h"

namespace {

enum class value_class { zero, finite, infinite };

struct extended {
    value_class kind;
    bool negative;
    int32_t exponent;      // unbiased; meaningful for finite values only
    uint64_t significand;  // top bit set for finite values
};

constexpr uint64_t top_bit = uint64_t(1) << 63;
constexpr int32_t significand_top = 63;  // exponent of the significand's top bit

// The x87's 80-bit memory format: the significand (explicit top bit) in the
// low eight bytes, then the sign and the biased exponent.
constexpr int32_t extended_bias = 16383;
constexpr uint32_t extended_max_field = 0x7FFF;  // infinities and NaNs
constexpr uint32_t extended_sign = 0x8000;
constexpr int extended_significand_bytes = 8;

// The double format: 52 fraction bits below an implicit leading 1.
constexpr unsigned double_fraction_bits = 52;
constexpr int32_t double_bias = 1023;
constexpr uint64_t double_max_field = 0x7FF;  // infinities and NaNs
constexpr unsigned dropped_bits = 11;         // 64 significand bits - 53

// The exact extended value of a 64-bit signed integer, as FILD loads it:
// every int64 fits in the 64-bit significand, INT64_MIN included.
extended extended_from_int64(int64_t value)
{
    extended x;
    x.negative = value < 0;
    // Negate in unsigned arithmetic: 0 - 2^63 is 2^63, with no overflow.
    uint64_t magnitude = x.negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    if (magnitude == 0) {
        x.kind = value_class::zero;
        x.exponent = 0;
        x.significand = 0;
        return x;
    }
    x.kind = value_class::finite;
    x.exponent = significand_top;
    while ((magnitude & top_bit) == 0) {
        magnitude <<= 1;
        --x.exponent;
    }
    x.significand = magnitude;
    return x;
}

// One step of restoring division: doubles the partial remainder, subtracts
// the divisor when it fits, and returns the quotient bit. The remainder is
// kept below the divisor, so doubling it may need a 65th bit; when that bit
// is set the doubled value certainly exceeds the divisor, and the wrapped
// 64-bit difference is the true (sub-divisor) remainder.
inline uint32_t division_step(uint64_t &remainder, uint64_t divisor)
{
    bool carry = (remainder & top_bit) != 0;
    remainder <<= 1;
    if (carry || remainder >= divisor) {
        remainder -= divisor;
        return 1;
    }
    return 0;
}

// x / y rounded to a 64-bit significand, to nearest even, as FDIV does in
// extended precision with the default control word. 0/0 and inf/inf are
// not given a NaN (see soft_extended.h).
extended extended_divide(const extended &x, const extended &y)
{
    extended q;
    q.negative = x.negative != y.negative;
    q.exponent = 0;
    q.significand = 0;
    if (x.kind == value_class::infinite || y.kind == value_class::zero) {
        q.kind = value_class::infinite;  // includes nonzero / 0: the masked zero-divide
        return q;
    }
    if (x.kind == value_class::zero || y.kind == value_class::infinite) {
        q.kind = value_class::zero;
        return q;
    }
    q.kind = value_class::finite;

    // Both significands are in [2^63, 2^64), so their ratio is in (1/2, 2).
    // The leading quotient bit is the units bit when the dividend significand
    // is at least the divisor's, otherwise the halves bit, found by one
    // doubling (2 * dividend >= 2^64 > divisor, so that bit is 1).
    uint64_t divisor = y.significand;
    uint64_t remainder = x.significand;
    q.exponent = x.exponent - y.exponent;
    if (remainder >= divisor) {
        remainder -= divisor;
    } else {
        division_step(remainder, divisor);
        --q.exponent;
    }

    // The other 63 significand bits, then the round bit; whatever remainder
    // is left over is the sticky bit.
    uint64_t quotient = 1;
    for (int i = 0; i < significand_top; ++i) {
        quotient = (quotient << 1) | division_step(remainder, divisor);
    }
    uint32_t round = division_step(remainder, divisor);
    bool sticky = remainder != 0;

    if (round && (sticky || (quotient & 1))) {
        ++quotient;
        if (quotient == 0) {  // all ones rounded up: 2^64 = 2^63 * 2
            quotient = top_bit;
            ++q.exponent;
        }
    }
    q.significand = quotient;
    return q;
}

// The double bit pattern of an extended value, rounded to a 53-bit
// significand, to nearest even, as FSTP to a double does. Rounding up an
// all-ones significand carries into the next exponent.
uint64_t double_bits_from_extended(const extended &x)
{
    uint64_t sign = x.negative ? top_bit : 0;
    if (x.kind == value_class::zero) {
        return sign;
    }
    if (x.kind == value_class::infinite) {
        return sign | (double_max_field << double_fraction_bits);
    }
    const uint64_t half = uint64_t(1) << (dropped_bits - 1);  // half a unit of the 53rd bit
    uint64_t kept = x.significand >> dropped_bits;            // 53 bits, top one implicit
    uint64_t dropped = x.significand & ((uint64_t(1) << dropped_bits) - 1);
    int32_t exponent = x.exponent;
    if (dropped > half || (dropped == half && (kept & 1))) {
        ++kept;
        if (kept == (uint64_t(1) << (double_fraction_bits + 1))) {
            kept >>= 1;
            ++exponent;
        }
    }
    uint64_t biased = uint64_t(uint32_t(exponent + double_bias));
    return sign | (biased << double_fraction_bits) | (kept & ((uint64_t(1) << double_fraction_bits) - 1));
}

void store_extended(const extended &x, uint8_t *bytes)
{
    uint64_t significand = x.kind == value_class::finite ? x.significand
        : x.kind == value_class::infinite                ? top_bit
                                                         : 0;
    uint32_t field = x.kind == value_class::finite ? uint32_t(x.exponent + extended_bias)
        : x.kind == value_class::infinite          ? extended_max_field
                                                   : 0;
    field |= x.negative ? extended_sign : 0;
    for (int i = 0; i < extended_significand_bytes; ++i)
        bytes[i] = uint8_t(significand >> (8 * i));
    bytes[8] = uint8_t(field);
    bytes[9] = uint8_t(field >> 8);
}

extended load_extended(const uint8_t *bytes)
{
    extended x;
    uint64_t significand = 0;
    for (int i = extended_significand_bytes - 1; i >= 0; --i)
        significand = (significand << 8) | bytes[i];
    uint32_t field = bytes[8] | (uint32_t(bytes[9]) << 8);
    x.negative = (field & extended_sign) != 0;
    field &= extended_max_field;
    x.significand = significand;
    x.exponent = int32_t(field) - extended_bias;
    if (field == extended_max_field) {
        x.kind = value_class::infinite;
    } else if (significand == 0) {
        x.kind = value_class::zero;
    } else {
        x.kind = value_class::finite;
        while ((x.significand & top_bit) == 0) {  // an unnormal or denormal
            x.significand <<= 1;
            --x.exponent;
        }
    }
    return x;
}

}  // namespace

void soft_extended_from_int64(int64_t value, uint8_t *result)
{
    store_extended(extended_from_int64(value), result);
}

void soft_extended_divide(const uint8_t *dividend, const uint8_t *divisor, uint8_t *result)
{
    store_extended(extended_divide(load_extended(dividend), load_extended(divisor)), result);
}

uint64_t soft_double_bits_from_extended(const uint8_t *value)
{
    return double_bits_from_extended(load_extended(value));
}

/*
 * The benchmark's rate in integer arithmetic, modelled on the x87.
 *
 * A value is held as the x87 holds it in extended precision: a sign, an
 * unbiased exponent and an explicit 64-bit significand whose top bit is set
 * for every nonzero finite value, so a finite nonzero value is
 * significand * 2^(exponent - 63).
 *
 * Only 64-bit add, subtract, shift and compare are used: the significand
 * division is a restoring shift-and-subtract, one quotient bit per step, so
 * the compiler has no reason to call libgcc's 64-bit division helpers.
 *
 * Range: |elapsed| lies in [1, 2^63], so the first quotient lies in about
 * [2^-21, 2^43] and the rate in about [2^-36, 2^29]; every intermediate and
 * the result are far inside the exponent ranges of both extended and double,
 * and the only special values that arise are 0 (from elapsed 0) and infinity
 * (256 divided by that 0).
 */
#include "soft_rate.h"

namespace {

enum ValueClass { kZero, kFinite, kInfinite };

struct Extended {
    ValueClass kind;
    bool negative;
    int32_t exponent;      // unbiased; meaningful for kFinite only
    uint64_t significand;  // top bit set for kFinite
};

const uint64_t kTopBit = uint64_t(1) << 63;

// The exact extended value of a 64-bit signed integer, as FILD loads it:
// every int64 fits in the 64-bit significand, INT64_MIN included.
Extended extended_from_int64(int64_t value) {
    Extended x;
    x.negative = value < 0;
    // Negate in unsigned arithmetic: 0 - 2^63 is 2^63, with no overflow.
    uint64_t magnitude = x.negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    if (magnitude == 0) {
        x.kind = kZero;
        x.exponent = 0;
        x.significand = 0;
        return x;
    }
    x.kind = kFinite;
    x.exponent = 63;
    while ((magnitude & kTopBit) == 0) {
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
inline uint32_t division_step(uint64_t &remainder, uint64_t divisor) {
    bool carry = (remainder & kTopBit) != 0;
    remainder <<= 1;
    if (carry || remainder >= divisor) {
        remainder -= divisor;
        return 1;
    }
    return 0;
}

// x / y rounded to a 64-bit significand, to nearest even, as FDIV does in
// extended precision with the default control word. 0/0 and inf/inf never
// arise here (see the range note above), so they are not given a NaN.
Extended extended_divide(const Extended &x, const Extended &y) {
    Extended q;
    q.negative = x.negative != y.negative;
    q.exponent = 0;
    q.significand = 0;
    if (x.kind == kInfinite || y.kind == kZero) {
        q.kind = kInfinite;  // includes nonzero / 0: the masked zero-divide
        return q;
    }
    if (x.kind == kZero || y.kind == kInfinite) {
        q.kind = kZero;
        return q;
    }
    q.kind = kFinite;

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
    for (int i = 0; i < 63; ++i) {
        quotient = (quotient << 1) | division_step(remainder, divisor);
    }
    uint32_t round = division_step(remainder, divisor);
    bool sticky = remainder != 0;

    if (round && (sticky || (quotient & 1))) {
        ++quotient;
        if (quotient == 0) {  // all ones rounded up: 2^64 = 2^63 * 2
            quotient = kTopBit;
            ++q.exponent;
        }
    }
    q.significand = quotient;
    return q;
}

// The double bit pattern of an extended value, rounded to a 53-bit
// significand, to nearest even, as FSTP to a double does. Rounding up an
// all-ones significand carries into the next exponent.
uint64_t double_bits_from_extended(const Extended &x) {
    uint64_t sign = x.negative ? kTopBit : 0;
    if (x.kind == kZero) {
        return sign;
    }
    if (x.kind == kInfinite) {
        return sign | (uint64_t(0x7FF) << 52);
    }
    const uint64_t kHalf = uint64_t(1) << 10;  // half a unit of the 53rd bit
    uint64_t kept = x.significand >> 11;       // 53 bits, top one implicit
    uint64_t dropped = x.significand & ((uint64_t(1) << 11) - 1);
    int32_t exponent = x.exponent;
    if (dropped > kHalf || (dropped == kHalf && (kept & 1))) {
        ++kept;
        if (kept == (uint64_t(1) << 53)) {
            kept >>= 1;
            ++exponent;
        }
    }
    uint64_t biased = uint64_t(uint32_t(exponent + 1023));
    return sign | (biased << 52) | (kept & ((uint64_t(1) << 52) - 1));
}

// The 80-bit memory format of the x87: the significand (explicit top bit)
// in the low eight bytes, then the sign and the biased exponent.
const int32_t kExtendedBias = 16383;
const uint32_t kExtendedMaxField = 0x7FFF;

void store_extended(const Extended &x, uint8_t *bytes) {
    uint64_t significand = x.kind == kFinite ? x.significand : x.kind == kInfinite ? kTopBit : 0;
    uint32_t field = x.kind == kFinite ? uint32_t(x.exponent + kExtendedBias)
                     : x.kind == kInfinite ? kExtendedMaxField : 0;
    field |= x.negative ? 0x8000u : 0;
    for (int i = 0; i < 8; ++i)
        bytes[i] = uint8_t(significand >> (8 * i));
    bytes[8] = uint8_t(field);
    bytes[9] = uint8_t(field >> 8);
}

Extended load_extended(const uint8_t *bytes) {
    Extended x;
    uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = (significand << 8) | bytes[i];
    uint32_t field = bytes[8] | (uint32_t(bytes[9]) << 8);
    x.negative = (field & 0x8000u) != 0;
    field &= kExtendedMaxField;
    x.significand = significand;
    x.exponent = int32_t(field) - kExtendedBias;
    if (field == kExtendedMaxField) {
        x.kind = kInfinite;
    } else if (significand == 0) {
        x.kind = kZero;
    } else {
        x.kind = kFinite;
        while ((x.significand & kTopBit) == 0) {  // an unnormal or denormal
            x.significand <<= 1;
            --x.exponent;
        }
    }
    return x;
}

}  // namespace

void soft_extended_from_int64(int64_t value, uint8_t *result) {
    store_extended(extended_from_int64(value), result);
}

void soft_extended_divide(const uint8_t *dividend, const uint8_t *divisor, uint8_t *result) {
    store_extended(extended_divide(load_extended(dividend), load_extended(divisor)), result);
}

uint64_t soft_double_bits_from_extended(const uint8_t *value) {
    return double_bits_from_extended(load_extended(value));
}

uint64_t soft_tick_rate_bits(int64_t elapsed) {
    const Extended ticks_per_second = extended_from_int64(1193180);
    const Extended numerator = extended_from_int64(256);
    Extended seconds = extended_divide(extended_from_int64(elapsed), ticks_per_second);
    return double_bits_from_extended(extended_divide(numerator, seconds));
}

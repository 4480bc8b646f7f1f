// Doubles and floats to integers, truncated toward zero (__fixdfsi,
// __fixunsdfsi, __fixdfdi, __fixunsdfdi and the four from float), all
// through one conversion to int64: FISTP under rounding toward zero on the
// x87 when x87_in_use, otherwise soft-fp.
//
// C leaves a value out of the target's range undefined; these give what
// the x87's and SSE's conversions give, as gcc compiles them for x86-64
// (which the tests compare with):
//  - int64: INT64_MIN, the "integer indefinite", for NaNs, infinities and
//    |value| >= 2^63 (tested here, so that neither path sees them);
//  - int32: INT32_MIN when the int64 is outside int32;
//  - uint32: the int64's low 32 bits (so -1.0 gives FFFFFFFFh);
//  - uint64: from 2^63 on, the value itself below 2^64 and 0 from there
//    (what the int64 conversion of value - 2^63 gives, with its top bit
//    flipped); below 2^63, NaNs included, the int64's bits.
#include "float_unit.h"
#include "ieee_fields.h"
#include "soft_fp.h"
#include "x87_operations.h"

namespace {

constexpr int64_t integer_indefinite = INT64_MIN;
constexpr uint32_t int64_bits = 64;

template <typename T> bool int64_holds(T value, uint32_t bias)
{
    return ieee::exponent(value) < bias + int64_bits - 1;  // |value| < 2^63
}

int64_t int64_toward_zero(double value)
{
    if (!int64_holds(value, ieee::double_bias))
        return integer_indefinite;
    return x87_in_use ? x87::int64_toward_zero(value) : soft_fixdfdi(value);
}

int64_t int64_toward_zero(float value)
{
    if (!int64_holds(value, ieee::float_bias))
        return integer_indefinite;
    return x87_in_use ? x87::int64_toward_zero(value) : soft_fixsfdi(value);
}

int32_t int32_of(int64_t value) { return value == int64_t(int32_t(value)) ? int32_t(value) : INT32_MIN; }

// value >= 2^63, not NaN (exponent field `e` at least bias + 63, sign
// clear): the value, an integer already, or 0 from 2^64 on.
uint64_t uint64_from_2_63(uint32_t e, uint32_t bias, uint64_t significand, unsigned fraction_bits)
{
    if (e > bias + int64_bits - 1)
        return 0;
    return significand << (int64_bits - 1 - fraction_bits);
}

}  // namespace

extern "C" {

int64_t __fixdfdi(double value) { return int64_toward_zero(value); }
int32_t __fixdfsi(double value) { return int32_of(int64_toward_zero(value)); }
uint32_t __fixunsdfsi(double value) { return uint32_t(int64_toward_zero(value)); }

uint64_t __fixunsdfdi(double value)
{
    if (!ieee::sign(value) && !int64_holds(value, ieee::double_bias) && !ieee::is_nan(value))
        return uint64_from_2_63(ieee::exponent(value), ieee::double_bias,
                                ieee::fraction(value) | (uint64_t(1) << ieee::double_fraction_bits),
                                ieee::double_fraction_bits);
    return uint64_t(int64_toward_zero(value));
}

int64_t __fixsfdi(float value) { return int64_toward_zero(value); }
int32_t __fixsfsi(float value) { return int32_of(int64_toward_zero(value)); }
uint32_t __fixunssfsi(float value) { return uint32_t(int64_toward_zero(value)); }

uint64_t __fixunssfdi(float value)
{
    if (!ieee::sign(value) && !int64_holds(value, ieee::float_bias) && !ieee::is_nan(value))
        return uint64_from_2_63(ieee::exponent(value), ieee::float_bias,
                                ieee::fraction(value) | (uint64_t(1) << ieee::float_fraction_bits),
                                ieee::float_fraction_bits);
    return uint64_t(int64_toward_zero(value));
}
}

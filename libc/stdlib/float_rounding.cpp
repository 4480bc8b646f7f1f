// Rounding an exact binary value to float, double or the x87's extended
// format, and their bit patterns.
#include "float_rounding.h"

#include <errno.h>

// 2^-149 = 1.4e-45 and 3.4e38; 4.9e-324 and 1.8e308; 3.6e-4951 and 1.2e4932.
const float_format float_format_single = {24, 127, -46, 39, 120};
const float_format float_format_double = {53, 1023, -324, 309, 800};
const float_format float_format_extended = {64, 16383, -4951, 4933, 11600};

namespace {

// Rounds the 64 bits of `value` from bit `from` up to nearest even; true
// when a bit was lost (`inexact`).
uint64_t rounded_bits(const big_number &value, int32_t from, bool sticky, bool &inexact)
{
    uint64_t bits = big_bits(value, from);
    if (from <= 0) {
        inexact = sticky;
        return bits;
    }
    const bool half = (big_bits(value, from - 1) & 1) != 0;
    const bool below = sticky || big_any_below(value, from - 1);
    inexact = half || below;
    if (half && (below || (bits & 1)))
        bits++;
    return bits;
}

}  // namespace

float_fields infinity_fields(const float_format &format, bool negative)
{
    float_fields f;
    f.negative = negative;
    f.exponent = uint16_t(2 * format.max_exponent + 1);
    f.significand = uint64_t(1) << (format.precision - 1);
    return f;
}

float_fields nan_fields(const float_format &format, bool negative, uint64_t payload)
{
    float_fields f = infinity_fields(format, negative);
    const uint64_t payload_mask = (uint64_t(1) << (format.precision - 2)) - 1;
    f.significand |= uint64_t(1) << (format.precision - 2);
    f.significand |= payload & payload_mask;
    return f;
}

float_fields round_to_format(const big_number &value, int32_t exponent, bool sticky,
                             const float_format &format)
{
    const int32_t precision = format.precision;
    const int32_t min_exponent = 1 - format.max_exponent;
    const int32_t length = big_bit_length(value);
    const int32_t leading = length - 1 + exponent;
    float_fields f = {0, 0, false};
    if (leading > format.max_exponent) {
        errno = ERANGE;
        return infinity_fields(format, false);
    }
    bool inexact;
    if (leading >= min_exponent) {
        uint64_t bits = rounded_bits(value, length - precision, sticky, inexact);
        int32_t top = leading;
        // A carry out of the significand (for 64 bits, a wrap to 0).
        if (precision == 64 ? bits == 0 : (bits >> precision) != 0) {
            bits = uint64_t(1) << (precision - 1);
            top++;
        }
        if (top > format.max_exponent) {
            errno = ERANGE;
            return infinity_fields(format, false);
        }
        f.significand = bits;
        f.exponent = uint16_t(top + format.max_exponent);
        return f;
    }
    // Below the normal range: fewer bits, down to none.
    int32_t from = length - precision + (min_exponent - leading);
    if (from > length + 1)
        from = length + 1;  // every bit below the rounding point
    const uint64_t bits = rounded_bits(value, from, sticky, inexact);
    f.significand = bits;
    f.exponent = (bits >> (precision - 1)) ? 1 : 0;
    if (inexact) {
        // Tiny unless it rounds to the smallest normal value at full
        // precision, which only a leading bit just below the range can.
        bool tiny = true;
        if (leading == min_exponent - 1) {
            bool unused;
            const uint64_t full = rounded_bits(value, length - precision, sticky, unused);
            tiny = (full >> precision) == 0 && !(precision == 64 && full == 0);
        }
        if (tiny || bits == 0)
            errno = ERANGE;
    }
    return f;
}

uint32_t single_bits(const float_fields &f)
{
    return uint32_t(f.negative) << 31 | uint32_t(f.exponent) << 23 | (uint32_t(f.significand) & 0x7fffff);
}

uint64_t double_bits(const float_fields &f)
{
    return uint64_t(f.negative) << 63 | uint64_t(f.exponent) << 52 | (f.significand & 0xfffffffffffffull);
}

void extended_bytes(const float_fields &f, uint8_t *bytes)
{
    for (int i = 0; i < 8; i++)
        bytes[i] = uint8_t(f.significand >> (8 * i));
    const uint16_t top = uint16_t(f.exponent | (f.negative ? 0x8000 : 0));
    bytes[8] = uint8_t(top);
    bytes[9] = uint8_t(top >> 8);
}

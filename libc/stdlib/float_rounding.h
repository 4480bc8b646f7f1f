/*
 * Binary floating-point formats as strtod builds them: the rounding of an
 * exact value to a format, to nearest even, with C's range errors as glibc
 * reports them on x86 (float_rounding.cpp), and the formats' bit patterns.
 */
#ifndef LIBC_STDLIB_FLOAT_ROUNDING_H
#define LIBC_STDLIB_FLOAT_ROUNDING_H

#include "big_number.h"

#include <stdint.h>

struct float_format {
    int16_t precision;     // significant bits, the leading one included
    int16_t max_exponent;  // a normal value's leading bit: 2^-(max - 1) ... 2^max
    // Decimal positions: a value below 10^min_decimal rounds to 0, one of
    // 10^max_decimal or more overflows.
    int16_t min_decimal;
    int16_t max_decimal;
    // Significant decimal digits read exactly; any after them count as one
    // nonzero digit.  More than any midpoint between two values has.
    int32_t max_digits;
};

extern const float_format float_format_single;
extern const float_format float_format_double;
extern const float_format float_format_extended;  // the x87's, 64 bits

/* A value in a format: its biased exponent (0 for zeros and subnormals,
 * all ones for infinities and NaNs) and its significand with the leading
 * bit (explicit in the x87's format; set for a normal value). */
struct float_fields {
    uint64_t significand;
    uint16_t exponent;
    bool negative;
};

/* value * 2^exponent, plus less than one unit of value's last bit when
 * `sticky`, rounded to the format; sets errno to ERANGE on overflow and on
 * an inexact result below the normal range (tininess after rounding). */
float_fields round_to_format(const big_number &value, int32_t exponent, bool sticky,
                             const float_format &format);

float_fields infinity_fields(const float_format &format, bool negative);
/* A quiet NaN carrying `payload` in its low bits, as glibc's nan("...")
 * does (none when the payload's bits would be 0). */
float_fields nan_fields(const float_format &format, bool negative, uint64_t payload);

uint32_t single_bits(const float_fields &fields);
uint64_t double_bits(const float_fields &fields);
/* The x87's 10 bytes. */
void extended_bytes(const float_fields &fields, uint8_t *bytes);

#endif

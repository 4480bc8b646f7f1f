/*
 * Unsigned integers of many 32-bit words, least significant first, in
 * storage the caller gives: the exact arithmetic under strtod's rounding
 * (float_text.h).  Only what that needs: products with small factors and
 * powers of 5, quotients by one word, shifts, comparison and subtraction,
 * and reading bits.
 * Every operation keeps `count` at the number's significant words (0 for
 * zero); the caller sizes `capacity` for the largest result.
 */
#ifndef LIBC_STDLIB_BIG_NUMBER_H
#define LIBC_STDLIB_BIG_NUMBER_H

#include <stdint.h>

struct big_number {
    uint32_t *words;
    int32_t count;
};

void big_set(big_number &n, uint32_t value);
/* n = n * factor + addend. */
void big_multiply_add(big_number &n, uint32_t factor, uint32_t addend);
/* n = n * 5^power. */
void big_multiply_power_of_5(big_number &n, int32_t power);
void big_shift_left(big_number &n, int32_t bits);
void big_shift_right_one(big_number &n);
/* -1, 0 or 1 as a < b, a == b, a > b. */
int big_compare(const big_number &a, const big_number &b);
/* a = a - b, with a >= b. */
void big_subtract(big_number &a, const big_number &b);
int32_t big_bit_length(const big_number &n);
/* n = n / divisor (not 0); the remainder. */
uint32_t big_divide_small(big_number &n, uint32_t divisor);
/* The 64 bits from bit `from` up (bits outside the number are 0; `from`
 * may be negative). */
uint64_t big_bits(const big_number &n, int32_t from);
/* Whether any bit below bit `below` is set. */
bool big_any_below(const big_number &n, int32_t below);

#endif

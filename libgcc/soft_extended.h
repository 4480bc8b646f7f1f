/*
 * The x87's extended-precision steps in integer arithmetic, for the long
 * double helpers (long_double.cpp) on a machine without a coprocessor: the
 * same bits as FILD of a 64-bit integer, FDIV rounded to a 64-bit
 * significand to nearest even, and FSTP to a double rounded to nearest
 * even.  Values are in the x87's 80-bit memory format (10 bytes: the
 * significand with its explicit top bit, then the sign and the biased
 * exponent).
 *
 * Within what quotients of 64-bit integers, and quotients of those, meet:
 * zeros, infinities (a nonzero value divided by zero, as the x87's masked
 * zero-divide gives) and normal values far inside the exponent range of a
 * double.  0/0 and infinity/infinity give no NaN, and results are not
 * checked for overflow or underflow.
 *
 * Freestanding: no floating-point instructions, no 64-bit division, no
 * library calls.
 */
#ifndef PLATFORM_DOS32_SOFT_EXTENDED_H
#define PLATFORM_DOS32_SOFT_EXTENDED_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* FILD: the exact extended value of `value` (every int64 fits in the
 * 64-bit significand, INT64_MIN included). */
void soft_extended_from_int64(int64_t value, uint8_t *result);

/* FDIV: dividend / divisor, rounded to 64 significant bits. */
void soft_extended_divide(const uint8_t *dividend, const uint8_t *divisor, uint8_t *result);

/* FSTP to a double: the IEEE 754 double bit pattern of `value`, rounded to
 * 53 significant bits. */
uint64_t soft_double_bits_from_extended(const uint8_t *value);

#ifdef __cplusplus
}
#endif

#endif

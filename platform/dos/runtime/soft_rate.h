/*
 * The benchmark's rate, 256 / (elapsed / 1193180), computed in integer
 * arithmetic exactly as the x87 computes it in extended precision:
 *
 *   - elapsed (a signed tick count of the 1193180 Hz timer) is converted
 *     exactly to the 80-bit extended format (64-bit significand);
 *   - it is divided by 1193180, the quotient rounded to 64 significant bits,
 *     to nearest even;
 *   - 256 is divided by that quotient, rounded to 64 bits the same way;
 *   - the result is rounded to double, to nearest even.
 *
 * So a machine without a coprocessor prints the same digits as one with.
 * An elapsed count of 0 gives +infinity (the x87's masked divide-by-zero);
 * negative counts give negative rates.
 *
 * Freestanding: no floating-point instructions, no 64-bit division, no
 * library calls.
 */
#ifndef DOS_RUNTIME_SOFT_RATE_H
#define DOS_RUNTIME_SOFT_RATE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The IEEE 754 double bit pattern of 256 / (elapsed / 1193180) as the x87
 * computes it in extended precision and then stores it as a double. */
uint64_t soft_tick_rate_bits(int64_t elapsed);

/* Its steps on the x87's 80-bit memory format (10 bytes: the significand
 * with its explicit top bit, then sign and biased exponent), for a runtime
 * that stands in for the coprocessor: FILD of a 64-bit integer, FDIV
 * rounded to 64 bits to nearest even, FSTP to a double.  Within the range
 * the rate needs: zeros, infinities and normal values; no NaNs, no
 * overflow or underflow of a double. */
void soft_extended_from_int64(int64_t value, uint8_t *result);
void soft_extended_divide(const uint8_t *dividend, const uint8_t *divisor, uint8_t *result);
uint64_t soft_double_bits_from_extended(const uint8_t *value);

#ifdef __cplusplus
}
#endif

/* The same rate as a double. Inline, so that soft_rate.cpp itself holds no
 * floating-point code: only a caller that has doubles to hand pulls this in. */
static inline double soft_tick_rate(int64_t elapsed) {
    uint64_t bits = soft_tick_rate_bits(elapsed);
    double rate;
    __builtin_memcpy(&rate, &bits, sizeof rate);
    return rate;
}

#endif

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

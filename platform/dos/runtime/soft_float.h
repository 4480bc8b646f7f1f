/*
 * The floating-point helpers the DOS programs need, in integer arithmetic:
 * the 16-bit build is compiled with -msoft-float, so that it runs on a 386
 * without a coprocessor, and gcc then calls these instead of using the x87.
 */
#ifndef DOS_RUNTIME_SOFT_FLOAT_H
#define DOS_RUNTIME_SOFT_FLOAT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The IEEE 754 double nearest to `value` (exactly `value`: every 32-bit
 * integer fits in the 53-bit significand), as its 64-bit pattern. */
uint64_t double_bits_from_int32(int32_t value);

/* int32 -> double, the conversion gcc emits as a call under -msoft-float. */
double __floatsidf(int32_t value);

#ifdef __cplusplus
}
#endif

#endif

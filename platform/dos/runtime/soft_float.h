/*
 * The double helpers of the DOS runtime, in integer arithmetic: both DOS
 * builds are compiled with -msoft-float, so that they run on a 386 without
 * a coprocessor, and gcc then calls a helper for each floating-point
 * operation instead of using the x87.  Only int32 to double is here; a
 * program that needs another double helper fails to link (there is no
 * libgcc).  The 32-bit build's long double helpers are its binding's
 * (platform/dos32/long_double.cpp).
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

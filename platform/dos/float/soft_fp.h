/*
 * GCC's soft-fp entry points that the helpers choose between the x87 and
 * integer arithmetic for, compiled under soft_ names (soft_fp.cmake renames
 * them: soft-fp's __adddf3 is soft_adddf3 here).  Rounding to nearest even,
 * the NaNs of sfp-machine.h.
 */
#ifndef DOS_FLOAT_SOFT_FP_H
#define DOS_FLOAT_SOFT_FP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

double soft_adddf3(double a, double b);
double soft_subdf3(double a, double b);
double soft_muldf3(double a, double b);
double soft_divdf3(double a, double b);
float soft_addsf3(float a, float b);
float soft_subsf3(float a, float b);
float soft_mulsf3(float a, float b);
float soft_divsf3(float a, float b);

float soft_truncdfsf2(double value);

double soft_floatdidf(int64_t value);
double soft_floatundidf(uint64_t value);
float soft_floatsisf(int32_t value);
float soft_floatunsisf(uint32_t value);
float soft_floatdisf(int64_t value);
float soft_floatundisf(uint64_t value);

/* Truncated toward zero; only called for |value| < 2^63. */
int64_t soft_fixdfdi(double value);
int64_t soft_fixsfdi(float value);

#ifdef __cplusplus
}
#endif

#endif

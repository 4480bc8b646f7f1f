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
double soft_muldf3(double a, double b);
double soft_divdf3(double a, double b);
float soft_addsf3(float a, float b);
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

#include "ieee_fields.h"

/* a - b through soft-fp's adder, as a + (-b), which IEEE 754 makes the same
 * result (the signs of zeros included), but for a NaN b: its sign is kept,
 * and soft-fp's addition takes it as it is.  (soft-fp's own subtraction
 * repeats the whole adder: 3.5 KB more in a .COM.) */
inline double soft_subtract(double a, double b)
{
    return soft_adddf3(a, ieee::is_nan(b) ? b : ieee::negated(b));
}

inline float soft_subtract(float a, float b)
{
    return soft_addsf3(a, ieee::is_nan(b) ? b : ieee::negated(b));
}
#endif

#endif

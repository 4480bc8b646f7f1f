/*
 * The host's IEEE 754 arithmetic, as the float checks' reference: SSE,
 * each operation one instruction with the left operand as the destination
 * (so that of two NaNs the left one's comes back, as the helpers' NaN rule
 * says; a compiler may swap the operands of + and *), the conversions to
 * integers as SSE's truncating conversions give them for x86-64 code
 * (the helpers' rule for values out of range, libgcc/
 * to_integer.cpp), and the rest as the host's compiler converts.
 * Host only (x86-64).
 */
#ifndef TESTS_SOFT_FLOAT_REFERENCE_OPS_H
#define TESTS_SOFT_FLOAT_REFERENCE_OPS_H

#include <emmintrin.h>
#include <stdint.h>

#define REFERENCE_BINARY(name, type, instruction)                                                            \
    static inline type name(type a, type b)                                                                  \
    {                                                                                                        \
        __asm__(instruction " %1, %0" : "+x"(a) : "x"(b));                                                   \
        return a;                                                                                            \
    }
REFERENCE_BINARY(reference_add_d, double, "addsd")
REFERENCE_BINARY(reference_sub_d, double, "subsd")
REFERENCE_BINARY(reference_mul_d, double, "mulsd")
REFERENCE_BINARY(reference_div_d, double, "divsd")
REFERENCE_BINARY(reference_add_f, float, "addss")
REFERENCE_BINARY(reference_sub_f, float, "subss")
REFERENCE_BINARY(reference_mul_f, float, "mulss")
REFERENCE_BINARY(reference_div_f, float, "divss")
#undef REFERENCE_BINARY

static inline double reference_sqrt_d(double a)
{
    double r;
    __asm__("sqrtsd %1, %0" : "=x"(r) : "x"(a));
    return r;
}

static inline float reference_sqrt_f(float a)
{
    float r;
    __asm__("sqrtss %1, %0" : "=x"(r) : "x"(a));
    return r;
}

static const double reference_two_63_d = 9223372036854775808.0;
static const float reference_two_63_f = 9223372036854775808.0f;

static inline int64_t reference_int64_d(double x) { return _mm_cvttsd_si64(_mm_set_sd(x)); }
static inline int32_t reference_int32_d(double x) { return _mm_cvttsd_si32(_mm_set_sd(x)); }
static inline uint32_t reference_uint32_d(double x) { return (uint32_t)reference_int64_d(x); }
static inline uint64_t reference_uint64_d(double x)
{
    if (x >= reference_two_63_d)
        return (uint64_t)reference_int64_d(reference_sub_d(x, reference_two_63_d)) ^ ((uint64_t)1 << 63);
    return (uint64_t)reference_int64_d(x);
}

static inline int64_t reference_int64_f(float x) { return _mm_cvttss_si64(_mm_set_ss(x)); }
static inline int32_t reference_int32_f(float x) { return _mm_cvttss_si32(_mm_set_ss(x)); }
static inline uint32_t reference_uint32_f(float x) { return (uint32_t)reference_int64_f(x); }
static inline uint64_t reference_uint64_f(float x)
{
    if (x >= reference_two_63_f)
        return (uint64_t)reference_int64_f(reference_sub_f(x, reference_two_63_f)) ^ ((uint64_t)1 << 63);
    return (uint64_t)reference_int64_f(x);
}

#endif

// The x87's share of the helpers: one short instruction sequence each, run
// with the control word it needs (every exception masked, so that a NaN or
// an infinity comes back as a value; the precision of the result's type;
// rounding to nearest, or toward zero for conversions to integers) and the
// caller's control word put back after, so that code around keeps its own
// (the 32-bit build's rate computes in extended precision).  FNSTCW saves
// it, FLDCW loads ours, the last FLDCW the caller's again.  Each sequence
// leaves the register stack empty, as it found it, and the status word's
// exception flags as the operation set them: nothing reads them (soft-fp
// keeps none), and nothing here unmasks an exception (a program that did
// would have it raised at its next x87 instruction).
//
// The results are as the x87 gives them; the helpers look at them and hand
// the cases where that differs from IEEE 754 double or single arithmetic to
// soft-fp (double_arithmetic.cpp, float_arithmetic.cpp).
#ifndef DOS_FLOAT_X87_OPERATIONS_H
#define DOS_FLOAT_X87_OPERATIONS_H

#include <stdint.h>

#include <platform/pc/x87.h>

namespace x87 {

// In memory, for FLDCW.
static const uint16_t double_control = X87_ALL_MASKED | X87_PRECISION_53 | X87_ROUND_NEAREST;
static const uint16_t float_control = X87_ALL_MASKED | X87_PRECISION_24 | X87_ROUND_NEAREST;
// Loads and stores: the store rounds, to nearest; + - * / are exact at 64 bits.
static const uint16_t convert_control = X87_ALL_MASKED | X87_PRECISION_64 | X87_ROUND_NEAREST;
static const uint16_t truncate_control = X87_ALL_MASKED | X87_PRECISION_64 | X87_ROUND_TOWARD_ZERO;

// result = LOAD a; OPERATE b; STORE, under CONTROL.  The memory operand of
// FSUB and FDIV is the right-hand one: ST(0) - b, ST(0) / b.
#define X87_BINARY(name, type, load, operate, store, control)                                                \
    inline type name(type a, type b)                                                                         \
    {                                                                                                        \
        type result;                                                                                         \
        uint16_t saved;                                                                                      \
        __asm__ volatile("fnstcw %[saved]\n\t"                                                               \
                         "fldcw %[ours]\n\t" load " %[a]\n\t" operate " %[b]\n\t" store " %[result]\n\t"     \
                         "fldcw %[saved]"                                                                    \
                         : [result] "=m"(result), [saved] "=m"(saved)                                        \
                         : [a] "m"(a), [b] "m"(b), [ours] "m"(control));                                     \
        return result;                                                                                       \
    }

X87_BINARY(add, double, "fldl", "faddl", "fstpl", double_control)
X87_BINARY(subtract, double, "fldl", "fsubl", "fstpl", double_control)
X87_BINARY(multiply, double, "fldl", "fmull", "fstpl", double_control)
X87_BINARY(divide, double, "fldl", "fdivl", "fstpl", double_control)
X87_BINARY(add, float, "flds", "fadds", "fstps", float_control)
X87_BINARY(subtract, float, "flds", "fsubs", "fstps", float_control)
X87_BINARY(multiply, float, "flds", "fmuls", "fstps", float_control)
X87_BINARY(divide, float, "flds", "fdivs", "fstps", float_control)

#undef X87_BINARY

// result = LOAD value; FSQRT; STORE, under CONTROL.
#define X87_SQUARE_ROOT(type, load, store, control)                                                          \
    inline type square_root(type value)                                                                      \
    {                                                                                                        \
        type result;                                                                                         \
        uint16_t saved;                                                                                      \
        __asm__ volatile("fnstcw %[saved]\n\t"                                                               \
                         "fldcw %[ours]\n\t" load " %[value]\n\t"                                            \
                         "fsqrt\n\t" store " %[result]\n\t"                                                  \
                         "fldcw %[saved]"                                                                    \
                         : [result] "=m"(result), [saved] "=m"(saved)                                        \
                         : [value] "m"(value), [ours] "m"(control));                                         \
        return result;                                                                                       \
    }

X87_SQUARE_ROOT(double, "fldl", "fstpl", double_control)
X87_SQUARE_ROOT(float, "flds", "fstps", float_control)

#undef X87_SQUARE_ROOT

// result = LOAD value; STORE, under CONTROL: one rounding, at the store.
#define X87_CONVERT(name, from, to, load, store, control)                                                    \
    inline to name(from value)                                                                               \
    {                                                                                                        \
        to result;                                                                                           \
        uint16_t saved;                                                                                      \
        __asm__ volatile("fnstcw %[saved]\n\t"                                                               \
                         "fldcw %[ours]\n\t" load " %[value]\n\t" store " %[result]\n\t"                     \
                         "fldcw %[saved]"                                                                    \
                         : [result] "=m"(result), [saved] "=m"(saved)                                        \
                         : [value] "m"(value), [ours] "m"(control));                                         \
        return result;                                                                                       \
    }

X87_CONVERT(double_from_int64, int64_t, double, "fildll", "fstpl", convert_control)
X87_CONVERT(float_from_int64, int64_t, float, "fildll", "fstps", convert_control)
X87_CONVERT(float_from_int32, int32_t, float, "fildl", "fstps", convert_control)
X87_CONVERT(float_from_double, double, float, "fldl", "fstps", convert_control)
X87_CONVERT(int64_toward_zero, double, int64_t, "fldl", "fistpll", truncate_control)
X87_CONVERT(int64_toward_zero, float, int64_t, "flds", "fistpll", truncate_control)

#undef X87_CONVERT

// 2 * half, rounded once to a double: FILD is exact, the doubling too (at
// 64 bits), the store rounds.  For a uint64 of 2^63 or more, halved with
// its last bit kept as a sticky bit.
inline double double_from_twice_int64(int64_t half)
{
    double result;
    uint16_t saved;
    __asm__ volatile("fnstcw %[saved]\n\t"
                     "fldcw %[ours]\n\t"
                     "fildll %[half]\n\t"
                     "fadd %%st(0), %%st\n\t"
                     "fstpl %[result]\n\t"
                     "fldcw %[saved]"
                     : [result] "=m"(result), [saved] "=m"(saved)
                     : [half] "m"(half), [ours] "m"(convert_control));
    return result;
}

}  // namespace x87

#endif

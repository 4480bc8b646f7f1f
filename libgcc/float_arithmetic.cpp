// + - * / on floats (__addsf3, __subsf3, __mulsf3, __divsf3): on the x87 at
// 24 bits when x87_in_use, otherwise in soft-fp, and in soft-fp as well for
// NaNs, infinities, and products and quotients stored at most 2^-126 (the
// x87 rounded them twice), for the reasons double_arithmetic.cpp gives.
#include "soft_fp.h"
#include "x87_operations.h"
#include "x87_or_soft.h"

using x87_or_soft::not_finite;
using x87_or_soft::operate;
using x87_or_soft::tiny_or_not_finite;

extern "C" {

float __addsf3(float a, float b) { return operate<float, x87::add, soft_addsf3, not_finite>(a, b); }

float __subsf3(float a, float b) { return operate<float, x87::subtract, soft_subtract, not_finite>(a, b); }

float __mulsf3(float a, float b)
{
    return operate<float, x87::multiply, soft_mulsf3, tiny_or_not_finite>(a, b);
}

float __divsf3(float a, float b)
{
    return operate<float, x87::divide, soft_divsf3, tiny_or_not_finite>(a, b);
}
}

// + - * / on floats (__addsf3, __subsf3, __mulsf3, __divsf3): on the x87 at
// 24 bits when x87_in_use, otherwise in soft-fp, and in soft-fp as well for
// NaNs, infinities, and products and quotients stored at most 2^-126 (the
// x87 rounded them twice), for the reasons double_arithmetic.cpp gives.
#include "float_unit.h"
#include "ieee_fields.h"
#include "soft_fp.h"
#include "x87_operations.h"

namespace {

bool not_finite(float stored) { return ieee::exponent(stored) == ieee::float_exponent_all_ones; }

bool tiny_or_not_finite(float stored)
{
    const uint32_t e = ieee::exponent(stored);
    return e <= 1 || e == ieee::float_exponent_all_ones;
}

}  // namespace

extern "C" {

float __addsf3(float a, float b)
{
    if (x87_in_use) {
        const float sum = x87::add(a, b);
        if (!not_finite(sum))
            return sum;
    }
    return soft_addsf3(a, b);
}

float __subsf3(float a, float b)
{
    if (x87_in_use) {
        const float difference = x87::subtract(a, b);
        if (!not_finite(difference))
            return difference;
    }
    return soft_subtract(a, b);
}

float __mulsf3(float a, float b)
{
    if (x87_in_use) {
        const float product = x87::multiply(a, b);
        if (!tiny_or_not_finite(product))
            return product;
    }
    return soft_mulsf3(a, b);
}

float __divsf3(float a, float b)
{
    if (x87_in_use) {
        const float quotient = x87::divide(a, b);
        if (!tiny_or_not_finite(quotient))
            return quotient;
    }
    return soft_divsf3(a, b);
}
}

// The choice each + - * / helper makes (double_arithmetic.cpp,
// float_arithmetic.cpp): the x87's result when x87_in_use and the result is
// the one IEEE 754 gives, soft-fp's otherwise; and the tests of a stored
// x87 result that send an operation to soft-fp.
#ifndef DOS_FLOAT_X87_OR_SOFT_H
#define DOS_FLOAT_X87_OR_SOFT_H

#include <stdint.h>

#include "float_unit.h"
#include "ieee_fields.h"

namespace x87_or_soft {

// An infinity or a NaN: all ones in the exponent field.
inline bool not_finite(double stored) { return ieee::exponent(stored) == ieee::double_exponent_all_ones; }
inline bool not_finite(float stored) { return ieee::exponent(stored) == ieee::float_exponent_all_ones; }

// Not finite, or at most the least normal number (an exponent field of 0
// or 1): where a product or quotient may have been rounded twice.
inline bool tiny_or_not_finite(double stored)
{
    const uint32_t e = ieee::exponent(stored);
    return e <= 1 || e == ieee::double_exponent_all_ones;
}

inline bool tiny_or_not_finite(float stored)
{
    const uint32_t e = ieee::exponent(stored);
    return e <= 1 || e == ieee::float_exponent_all_ones;
}

// a OP b on the x87, unless the program chose integer arithmetic or the
// stored result is one `soft_for` sends to soft-fp.
template <typename T, T (*on_x87)(T, T), T (*on_soft)(T, T), bool (*soft_for)(T)> inline T operate(T a, T b)
{
    if (x87_in_use) {
        const T result = on_x87(a, b);
        if (!soft_for(result))
            return result;
    }
    return on_soft(a, b);
}

}  // namespace x87_or_soft

#endif

// __sqrtdf2 and __sqrtsf2 (square_root.h): FSQRT at the type's precision
// when x87_in_use, else soft-fp's square root (soft_square_root.c); a NaN
// result (a NaN or negative operand) from soft-fp either way, for the NaN
// rule.  No result is tiny (the root of the least subnormal is 2^-537), so
// none is rounded twice.
#include "square_root.h"

#include "float_unit.h"
#include "ieee_fields.h"
#include "x87_operations.h"

extern "C" {

double soft_sqrtdf2(double value);
float soft_sqrtsf2(float value);

double __sqrtdf2(double value)
{
    if (x87_in_use) {
        const double root = x87::square_root(value);
        if (ieee::exponent(root) != ieee::double_exponent_all_ones)
            return root;
    }
    return soft_sqrtdf2(value);
}

float __sqrtsf2(float value)
{
    if (x87_in_use) {
        const float root = x87::square_root(value);
        if (ieee::exponent(root) != ieee::float_exponent_all_ones)
            return root;
    }
    return soft_sqrtsf2(value);
}
}

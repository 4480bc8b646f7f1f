// double -> float (__truncdfsf2): on the x87 when x87_in_use (the store
// rounds once, to nearest, subnormals included), otherwise in soft-fp; a
// NaN (or an infinity) in soft-fp either way, so that its payload is cut
// by one rule.
#include "float_unit.h"
#include "ieee_fields.h"
#include "soft_fp.h"
#include "x87_operations.h"

extern "C" {

float __truncdfsf2(double value)
{
    if (x87_in_use) {
        const float narrowed = x87::float_from_double(value);
        if (ieee::exponent(narrowed) != ieee::float_exponent_all_ones)
            return narrowed;
    }
    return soft_truncdfsf2(value);
}
}

// + - * / on doubles, the helpers -msoft-float code calls (__adddf3,
// __subdf3, __muldf3, __divdf3): on the x87 at 53 bits when x87_in_use,
// otherwise in soft-fp, and in soft-fp as well for the x87 results that
// would not be IEEE 754's:
//  - a NaN, whose payload soft-fp chooses by sfp-machine.h's rule (of two
//    NaNs the x87 keeps the one with the larger significand);
//  - a product or quotient below 2^-1022: the x87 rounds to 53 bits in its
//    wider exponent range, and the store to a double rounds the subnormal
//    again, which may land one step off.  Stored, such a result is at most
//    2^-1022, an exponent field of 0 or 1, which is the test (it takes in
//    exact zeros and the odd normal result too, at no harm).  A sum or
//    difference that small is exact (a multiple of 2^-1074 below 2^-1021
//    has at most 53 bits) and needs no test.
// Infinities go to soft-fp with the NaNs, one test of the exponent field.
//
// soft-fp subtracts with its adder (soft_fp.h's soft_subtract), which keeps
// one copy of its largest routine in a program.
#include "float_unit.h"
#include "ieee_fields.h"
#include "soft_fp.h"
#include "x87_operations.h"

namespace {

bool not_finite(double stored) { return ieee::exponent(stored) == ieee::double_exponent_all_ones; }

bool tiny_or_not_finite(double stored)
{
    const uint32_t e = ieee::exponent(stored);
    return e <= 1 || e == ieee::double_exponent_all_ones;
}

}  // namespace

extern "C" {

double __adddf3(double a, double b)
{
    if (x87_in_use) {
        const double sum = x87::add(a, b);
        if (!not_finite(sum))
            return sum;
    }
    return soft_adddf3(a, b);
}

double __subdf3(double a, double b)
{
    if (x87_in_use) {
        const double difference = x87::subtract(a, b);
        if (!not_finite(difference))
            return difference;
    }
    return soft_subtract(a, b);
}

double __muldf3(double a, double b)
{
    if (x87_in_use) {
        const double product = x87::multiply(a, b);
        if (!tiny_or_not_finite(product))
            return product;
    }
    return soft_muldf3(a, b);
}

double __divdf3(double a, double b)
{
    if (x87_in_use) {
        const double quotient = x87::divide(a, b);
        if (!tiny_or_not_finite(quotient))
            return quotient;
    }
    return soft_divdf3(a, b);
}
}

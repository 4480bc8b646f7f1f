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
#include "soft_fp.h"
#include "x87_operations.h"
#include "x87_or_soft.h"

using x87_or_soft::not_finite;
using x87_or_soft::operate;
using x87_or_soft::tiny_or_not_finite;

extern "C" {

double __adddf3(double a, double b) { return operate<double, x87::add, soft_adddf3, not_finite>(a, b); }

double __subdf3(double a, double b)
{
    return operate<double, x87::subtract, soft_subtract, not_finite>(a, b);
}

double __muldf3(double a, double b)
{
    return operate<double, x87::multiply, soft_muldf3, tiny_or_not_finite>(a, b);
}

double __divdf3(double a, double b)
{
    return operate<double, x87::divide, soft_divdf3, tiny_or_not_finite>(a, b);
}
}

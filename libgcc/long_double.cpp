// The compiler's long double helpers, for the 32-bit DOS build.  It is
// compiled with -msoft-float -mno-fp-ret-in-387, so no other code holds an
// x87 instruction: long double arithmetic comes here, and runs on the
// coprocessor when the float helpers do (x87_in_use: there is one, and no
// NO87), otherwise in integer arithmetic that gives the same bits
// (soft_extended.cpp).  Only int64 to extended,
// extended division and extended to double, which is what a rate of
// clock ticks in extended precision takes.
#include "float_unit.h"
#include "soft_extended.h"

#include <stdint.h>

namespace {

uint8_t *bytes_of(long double &x) { return reinterpret_cast<uint8_t *>(&x); }

}  // namespace

extern "C" {

long double __floatdixf(int64_t value)
{
    long double result;
    if (x87_in_use)
        __asm__ volatile("fildll %1\n\t"
                         "fstpt %0"
                         : "=m"(result)
                         : "m"(value));
    else
        soft_extended_from_int64(value, bytes_of(result));
    return result;
}

long double __divxf3(long double dividend, long double divisor)
{
    long double result;
    if (x87_in_use)
        // ST1 = dividend, ST0 = divisor; FDIVRP leaves ST1 / ST0 (GNU
        // operand order) and pops.
        __asm__ volatile("fldt %1\n\t"
                         "fldt %2\n\t"
                         "fdivrp %%st, %%st(1)\n\t"
                         "fstpt %0"
                         : "=m"(result)
                         : "m"(dividend), "m"(divisor));
    else
        soft_extended_divide(bytes_of(dividend), bytes_of(divisor), bytes_of(result));
    return result;
}

double __truncxfdf2(long double value)
{
    double result;
    if (x87_in_use) {
        __asm__ volatile("fldt %1\n\t"
                         "fstpl %0"
                         : "=m"(result)
                         : "m"(value));
    } else {
        const uint64_t bits = soft_double_bits_from_extended(bytes_of(value));
        __builtin_memcpy(&result, &bits, sizeof result);
    }
    return result;
}
}

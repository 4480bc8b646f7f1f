// abs, labs, llabs, div, ldiv and lldiv.  C rounds the quotient toward zero,
// as the processor's IDIV does, and so do the compiler's 64-bit helpers
// (libgcc's __divdi3) lldiv's division goes to.
#include <stdlib.h>

extern "C" {

int abs(int value) noexcept { return value < 0 ? -value : value; }
long labs(long value) noexcept { return value < 0 ? -value : value; }
long long llabs(long long value) noexcept { return value < 0 ? -value : value; }

div_t div(int numerator, int denominator) noexcept
{
    return {numerator / denominator, numerator % denominator};
}

ldiv_t ldiv(long numerator, long denominator) noexcept
{
    return {numerator / denominator, numerator % denominator};
}

lldiv_t lldiv(long long numerator, long long denominator) noexcept
{
    return {numerator / denominator, numerator % denominator};
}
}

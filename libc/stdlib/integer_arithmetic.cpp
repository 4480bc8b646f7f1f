// abs, labs, llabs, div, ldiv and lldiv.  C rounds the quotient toward zero,
// as the processor's IDIV does; lldiv's 64-bit division is a long division
// of its own here, since the DOS builds have no libgcc (__divdi3).
#include <stdint.h>
#include <stdlib.h>

namespace {

// n / d and n % d by shift and subtract, a bit at a time (d is not 0).
uint64_t divide_unsigned(uint64_t n, uint64_t d, uint64_t &remainder)
{
    uint64_t quotient = 0, rest = 0;
    for (int bit = 63; bit >= 0; bit--) {
        rest = (rest << 1) | ((n >> bit) & 1u);
        if (rest >= d) {
            rest -= d;
            quotient |= uint64_t(1) << bit;
        }
    }
    remainder = rest;
    return quotient;
}

uint64_t magnitude(long long value) { return value < 0 ? 0 - uint64_t(value) : uint64_t(value); }

}  // namespace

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
    uint64_t remainder;
    const uint64_t quotient = divide_unsigned(magnitude(numerator), magnitude(denominator), remainder);
    // The quotient is negative when the signs differ, the remainder takes
    // the numerator's sign.
    const bool negative_quotient = (numerator < 0) != (denominator < 0);
    return {static_cast<long long>(negative_quotient ? 0 - quotient : quotient),
            static_cast<long long>(numerator < 0 ? 0 - remainder : remainder)};
}
}

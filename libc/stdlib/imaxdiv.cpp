// imaxabs and imaxdiv: truncated toward zero, as C has it, the remainder
// taking the numerator's sign, as the compiler's 64-bit helpers give them.
#include <inttypes.h>

intmax_t imaxabs(intmax_t value) noexcept { return value < 0 ? -value : value; }

imaxdiv_t imaxdiv(intmax_t numerator, intmax_t denominator) noexcept
{
    imaxdiv_t result;
    result.quot = numerator / denominator;
    result.rem = numerator % denominator;
    return result;
}

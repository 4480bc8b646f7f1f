// imaxabs and imaxdiv.  The quotient of 64-bit numbers by shifts and
// subtractions: the DOS builds have no libgcc for a 64-bit '/'.
#include <inttypes.h>

intmax_t imaxabs(intmax_t value) noexcept { return value < 0 ? -value : value; }

// Truncated toward zero, as C has it; the remainder takes the
// numerator's sign.
imaxdiv_t imaxdiv(intmax_t numerator, intmax_t denominator) noexcept
{
    const bool negative_quotient = (numerator < 0) != (denominator < 0);
    uintmax_t n = numerator < 0 ? uintmax_t(0) - uintmax_t(numerator) : uintmax_t(numerator);
    const uintmax_t d = denominator < 0 ? uintmax_t(0) - uintmax_t(denominator) : uintmax_t(denominator);
    uintmax_t q = 0, r = 0;
    for (int bit = 63; bit >= 0; bit--) {
        r = (r << 1) | ((n >> bit) & 1);
        if (r >= d) {
            r -= d;
            q |= uintmax_t(1) << bit;
        }
    }
    imaxdiv_t result;
    result.quot = negative_quotient ? intmax_t(uintmax_t(0) - q) : intmax_t(q);
    result.rem = numerator < 0 ? intmax_t(uintmax_t(0) - r) : intmax_t(r);
    return result;
}

/*
 * Reading numbers from text, as the "C" locale has them: the pieces that
 * strtol and its family, strtod and its family (float_text.h) and the
 * scanf engine share, for narrow and wide characters alike.
 */
#ifndef LIBC_STDLIB_TEXT_NUMBER_H
#define LIBC_STDLIB_TEXT_NUMBER_H

#include <errno.h>
#include <stdint.h>

namespace text_number {

// Exponents beyond this, and digit counts, saturate: they decide a float's
// value long before.
constexpr int32_t exponent_limit = 100000000;

// isspace in the "C" locale: space, \t \n \v \f \r.
template <typename Char> inline bool is_space(Char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <typename Char> inline bool is_digit(Char c) { return c >= '0' && c <= '9'; }

template <typename Char> inline Char to_lower(Char c)
{
    return (c >= 'A' && c <= 'Z') ? Char(c + ('a' - 'A')) : c;
}

// A digit's value in the bases up to 36; 36 for anything else.
template <typename Char> inline unsigned digit_value(Char c)
{
    if (c >= '0' && c <= '9')
        return unsigned(c - '0');
    const Char lower = to_lower(c);
    if (lower >= 'a' && lower <= 'z')
        return unsigned(lower - 'a') + 10;
    return 36;
}

// value = value * base + digit; false (value left as it was) when that
// does not fit.  No 64-bit division: the DOS builds have no libgcc.
template <typename Unsigned> inline bool multiply_add(Unsigned &value, unsigned base, unsigned digit)
{
    if constexpr (sizeof(Unsigned) <= 4) {
        const uint64_t next = uint64_t(value) * base + digit;
        if (next >> 32)
            return false;
        value = Unsigned(next);
    } else {
        const uint64_t low = uint64_t(uint32_t(value)) * base + digit;
        const uint64_t high = (uint64_t(value) >> 32) * base + (low >> 32);
        if (high >> 32)
            return false;
        value = Unsigned((high << 32) | uint32_t(low));
    }
    return true;
}

// An integer's magnitude as strtol reads it: white space, a sign, "0x" or
// "0X" in base 16 or 0 when a hexadecimal digit follows, a leading 0 making
// base 0 octal, then the digits.  `end` is where the digits stop, or the
// text itself when there are none.  Overflow saturates the magnitude.
template <typename Unsigned> struct integer_reading {
    Unsigned magnitude;
    bool negative;
    bool overflow;
    bool converted;
};

template <typename Unsigned, typename Char>
integer_reading<Unsigned> read_integer(const Char *text, const Char **end, int base)
{
    integer_reading<Unsigned> r = {0, false, false, false};
    const Char *s = text;
    *end = text;
    if (base < 0 || base == 1 || base > 36) {
        errno = EINVAL;
        return r;
    }
    while (is_space(*s))
        s++;
    if (*s == '-' || *s == '+')
        r.negative = *s++ == '-';
    if ((base == 0 || base == 16) && s[0] == '0' && to_lower(s[1]) == 'x' && digit_value(s[2]) < 16) {
        s += 2;
        base = 16;
    } else if (base == 0) {
        base = s[0] == '0' ? 8 : 10;
    }
    unsigned digit;
    while ((digit = digit_value(*s)) < unsigned(base)) {
        if (!r.overflow && !multiply_add(r.magnitude, unsigned(base), digit)) {
            r.overflow = true;
            r.magnitude = Unsigned(~Unsigned(0));
        }
        s++;
        r.converted = true;
    }
    if (r.converted)
        *end = s;
    return r;
}

// strtoul's answer: the magnitude, negated when there was a '-';
// the largest value and ERANGE on overflow.
template <typename Unsigned> Unsigned unsigned_result(const integer_reading<Unsigned> &r)
{
    if (r.overflow) {
        errno = ERANGE;
        return Unsigned(~Unsigned(0));
    }
    return r.negative ? Unsigned(-r.magnitude) : r.magnitude;
}

// strtol's: clamped to the signed type's range with ERANGE.
template <typename Signed, typename Unsigned> Signed signed_result(const integer_reading<Unsigned> &r)
{
    const Unsigned largest = Unsigned(~Unsigned(0)) >> 1;
    if (r.negative) {
        if (r.overflow || r.magnitude > largest + 1) {
            errno = ERANGE;
            return Signed(-Signed(largest) - 1);
        }
        return Signed(Unsigned(0) - r.magnitude);
    }
    if (r.overflow || r.magnitude > largest) {
        errno = ERANGE;
        return Signed(largest);
    }
    return Signed(r.magnitude);
}

template <typename Signed, typename Unsigned, typename Char>
Signed to_signed(const Char *text, Char **end, int base)
{
    const Char *stop;
    const integer_reading<Unsigned> r = read_integer<Unsigned>(text, &stop, base);
    if (end)
        *end = const_cast<Char *>(stop);
    return signed_result<Signed>(r);
}

template <typename Unsigned, typename Char> Unsigned to_unsigned(const Char *text, Char **end, int base)
{
    const Char *stop;
    const integer_reading<Unsigned> r = read_integer<Unsigned>(text, &stop, base);
    if (end)
        *end = const_cast<Char *>(stop);
    return unsigned_result(r);
}

}  // namespace text_number

#endif

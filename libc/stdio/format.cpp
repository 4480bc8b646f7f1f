// printf-style formatting engine of the DOS runtime; see format.h.
//
// Everything here is integer arithmetic on at most 32-bit quotients, so that
// a program that prints pulls in none of the compiler's 64-bit division
// helpers (each over 300 bytes in a .COM). Numbers wider than 32 bits are converted to decimal as arrays
// of 16-bit limbs divided by 10000, where every partial dividend fits in 32
// bits. Doubles are taken apart bit by bit and never touch the FPU.

#include "format.h"

#include <stddef.h>
#include <stdint.h>

namespace {

enum : unsigned {
    flag_left = 1,   // '-': pad on the right
    flag_plus = 2,   // '+': always print a sign
    flag_space = 4,  // ' ': a space where a '+' would go
    flag_zero = 8,   // '0': pad with zeros after the sign
    flag_alt = 16,   // '#': "0x" prefix, leading octal 0, decimal point
};

enum length_modifier {
    length_int,        // none
    length_char,       // hh
    length_short,      // h
    length_long,       // l
    length_long_long,  // ll
    length_size,       // z
    length_max,        // j
    length_ptrdiff,    // t
};

// One directive: its flags, field width, precision and conversion letter.
struct field_format {
    unsigned flags;
    unsigned width;
    int precision;  // -1 when absent
    char conversion;
};

struct output {
    format_sink sink;
    void *context;
    unsigned count;
};

const char space_run[] = "                                ";
const char zero_run[] = "00000000000000000000000000000000";
const unsigned run_length = sizeof(space_run) - 1;

void put(output &out, const char *bytes, unsigned length)
{
    if (length != 0) {
        out.sink(out.context, bytes, length);
        out.count += length;
    }
}

void put_run(output &out, const char *run, unsigned count)
{
    while (count > run_length) {
        put(out, run, run_length);
        count -= run_length;
    }
    put(out, run, count);
}

// Writes what precedes a field's body: the spaces that right-justify it, the
// prefix (sign, "0x") and, when zero_fill, zeros between prefix and body.
// Returns the number of spaces owed after the body of a left-justified field.
unsigned open_field(output &out, const field_format &field, const char *prefix, unsigned prefix_length,
                    unsigned body_length, bool zero_fill)
{
    unsigned length = prefix_length + body_length;
    unsigned pad = field.width > length ? field.width - length : 0;
    if (field.flags & flag_left) {
        put(out, prefix, prefix_length);
        return pad;
    }
    if (zero_fill) {
        put(out, prefix, prefix_length);
        put_run(out, zero_run, pad);
    } else {
        put_run(out, space_run, pad);
        put(out, prefix, prefix_length);
    }
    return 0;
}

void put_text(output &out, const field_format &field, const char *text, unsigned length)
{
    unsigned trailing = open_field(out, field, text, 0, length, false);
    put(out, text, length);
    put_run(out, space_run, trailing);
}

void reverse(char *begin, char *end)
{
    while (begin + 1 < end) {
        char swap = *begin;
        *begin++ = *--end;
        *end = swap;
    }
}

// The 32 bits of value starting at bit offset (negative offsets shift value
// up); bits outside value read as zero.
uint32_t bits_at(uint64_t value, int offset)
{
    if (offset >= 64 || offset <= -32)
        return 0;
    if (offset >= 0)
        return uint32_t(value >> offset);
    return uint32_t(value << -offset);
}

// Divides the little-endian 16-bit limbs in place by 10000 and returns the
// remainder. The remainder is below 10000, so remainder * 65536 + limb stays
// below 2^32 and the division is 32-bit.
uint32_t divide_by_10000(uint16_t *limbs, unsigned count)
{
    uint32_t remainder = 0;
    for (unsigned i = count; i-- > 0;) {
        uint32_t dividend = (remainder << 16) | limbs[i];
        limbs[i] = uint16_t(dividend / 10000);
        remainder = dividend % 10000;
    }
    return remainder;
}

// Writes the decimal digits of the number in limbs, least significant digit
// first, consuming the limbs. Returns the digit count (1 for zero).
unsigned decimal_reversed(uint16_t *limbs, unsigned count, char *out)
{
    unsigned length = 0;
    while (count > 0 && limbs[count - 1] == 0)
        --count;
    // Four digits at a time while the number needs more than 32 bits; the
    // quotient of such a number is nonzero, so every group is followed by
    // more digits and keeps its zeros.
    while (count > 2) {
        uint32_t group = divide_by_10000(limbs, count);
        for (int i = 0; i < 4; ++i) {
            out[length++] = char('0' + group % 10);
            group /= 10;
        }
        while (limbs[count - 1] == 0)
            --count;
    }
    uint32_t rest = 0;
    if (count > 1)
        rest = uint32_t(limbs[1]) << 16;
    if (count > 0)
        rest |= limbs[0];
    do {
        out[length++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    return length;
}

void format_integer(output &out, const field_format &field, uint64_t magnitude, bool negative)
{
    const char conversion = field.conversion;
    char digits[24];  // 22 octal digits of a 64-bit number
    unsigned count = 0;
    if (magnitude != 0 || field.precision != 0) {
        if (conversion == 'o') {
            do {
                digits[count++] = char('0' + (magnitude & 7));
                magnitude >>= 3;
            } while (magnitude != 0);
        } else if (conversion == 'x' || conversion == 'X' || conversion == 'p') {
            const char *hex = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            do {
                digits[count++] = hex[magnitude & 15];
                magnitude >>= 4;
            } while (magnitude != 0);
        } else {
            uint16_t limbs[4];
            for (unsigned i = 0; i < 4; ++i)
                limbs[i] = uint16_t(bits_at(magnitude, 16 * int(i)));
            count = decimal_reversed(limbs, 4, digits);
        }
        reverse(digits, digits + count);
    }

    char prefix[3];
    unsigned prefix_length = 0;
    if (conversion == 'd' || conversion == 'i' || conversion == 'p') {
        if (negative)
            prefix[prefix_length++] = '-';
        else if (field.flags & flag_plus)
            prefix[prefix_length++] = '+';
        else if (field.flags & flag_space)
            prefix[prefix_length++] = ' ';
    }
    // The octal and hex loops consume magnitude; the digits tell whether the
    // value was nonzero.
    bool nonzero = count != 0 && !(count == 1 && digits[0] == '0');
    if (conversion == 'p' ||
        ((conversion == 'x' || conversion == 'X') && (field.flags & flag_alt) && nonzero)) {
        prefix[prefix_length++] = '0';
        prefix[prefix_length++] = conversion == 'X' ? 'X' : 'x';
    }

    unsigned zeros = field.precision > int(count) ? unsigned(field.precision) - count : 0;
    // '#' with 'o' raises the precision just enough to lead with a 0.
    if (conversion == 'o' && (field.flags & flag_alt) && zeros == 0 && (count == 0 || digits[0] != '0'))
        zeros = 1;
    bool zero_fill = (field.flags & flag_zero) && field.precision < 0;
    unsigned trailing = open_field(out, field, prefix, prefix_length, zeros + count, zero_fill);
    put_run(out, zero_run, zeros);
    put(out, digits, count);
    put_run(out, space_run, trailing);
}

const uint32_t powers_of_ten[10] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
};

// Largest number of digits a conversion keeps in its buffer. A double below 1
// is m / 2^k with m < 2^53 and k <= 1074; its expansion ends after exactly k
// decimals, and the zeros leading them are counted instead of stored. What is
// left is at most 767 digits (the largest double below 2^-1021 has 307 zeros
// and 1074 decimals), kept behind the integer "0" and two carry slots. A
// double of 1 or more has at most 309 integer digits and 52 decimals.
const unsigned digit_capacity = 3 + 767;

// A finite double's decimal digits, correctly rounded: the integer part in
// digits[int_begin, int_end) (followed by `dropped` digits rounded away when
// they were more than the significant digits asked for), then the fraction:
// `leading` zeros right after the point (counted only while the integer part
// is zero), then digits[frac_begin, frac_end). Fraction digits not stored
// are zeros. digits[0] takes a carry out of the integer part; the slot after
// the integer part takes a carry out of the fraction's leading zeros.
struct decimal {
    char digits[digit_capacity];
    unsigned int_begin, int_end, dropped;
    unsigned leading, frac_begin, frac_end;

    bool int_is_zero() const { return int_end - int_begin == 1 && digits[int_begin] == '0'; }
    unsigned stored() const { return frac_end - frac_begin; }
    // The power of ten of the first significant digit (0 for zero).
    int exponent() const
    {
        if (!int_is_zero() || stored() == 0)
            return int(int_end - int_begin + dropped) - 1;
        return -int(leading) - 1;
    }
};

// Converts mantissa * 2^exponent, rounded to `wanted` decimals after the
// point (%f) or, when significant, to `wanted` (at least 1) significant
// digits (%e, %g). An exact tie goes to the even digit, as glibc does in
// the default rounding mode.
void to_decimal(uint64_t mantissa, int exponent, unsigned wanted, bool significant, decimal &d)
{
    char *const digits = d.digits;
    d.int_begin = 1;
    {
        const uint64_t whole = exponent >= 0 ? mantissa : exponent > -64 ? mantissa >> -exponent : 0;
        const int shift = exponent > 0 ? exponent : 0;
        uint16_t limbs[64];  // 53 + 971 bits
        const unsigned count = unsigned(shift + 53 + 15) / 16;
        for (unsigned i = 0; i < count; ++i)
            limbs[i] = uint16_t(bits_at(whole, 16 * int(i) - shift));
        const unsigned length = decimal_reversed(limbs, count, digits + 1);
        reverse(digits + 1, digits + 1 + length);
        d.int_end = 1 + length;
    }
    const bool int_is_zero = d.int_is_zero();
    const uint64_t fraction = exponent >= 0 ? 0
        : exponent > -64                    ? mantissa & ((1ull << -exponent) - 1)
                                            : mantissa;

    // How many decimals to produce: counted from the point, or from the
    // first significant digit while the integer part is zero.
    unsigned decimals = wanted;
    bool round_up = false;
    d.dropped = 0;
    if (significant && !int_is_zero) {
        const unsigned length = d.int_end - d.int_begin;
        if (length > wanted) {
            // Rounded inside the integer part; the fraction only breaks a tie.
            const unsigned cut = d.int_begin + wanted;
            bool beyond = fraction != 0;
            for (unsigned i = cut + 1; i < d.int_end; ++i)
                beyond = beyond || digits[i] != '0';
            const char next = digits[cut];
            round_up = next > '5' || (next == '5' && (beyond || ((digits[cut - 1] - '0') & 1)));
            d.dropped = length - wanted;
            d.int_end = cut;
        }
        decimals = length < wanted ? wanted - length : 0;
    }
    const bool count_leading = significant && int_is_zero;

    d.frac_begin = d.int_end + 1;
    d.frac_end = d.frac_begin;
    d.leading = 0;
    if (fraction != 0 && d.dropped == 0) {
        // The fraction is F / 2^k. Held as F << shift in `count` 32-bit limbs
        // with the point above the top limb, multiplying by 10^n pushes the
        // next n decimals out of the top. Only limbs low..high are nonzero.
        const unsigned k = (unsigned)-exponent;
        const unsigned count = (k + 31) / 32;  // at most 34
        const int shift = int(32 * count - k);
        uint32_t limbs[34];
        for (unsigned i = 0; i < count; ++i)
            limbs[i] = bits_at(fraction, 32 * int(i) - shift);
        unsigned low = 0;
        unsigned high = count - 1;
        while (limbs[low] == 0)
            ++low;
        while (limbs[high] == 0)
            --high;
        bool exhausted = false;
        unsigned produced = 0;
        for (;;) {
            // The expansion of F / 2^k ends after exactly k decimals; stopping
            // there keeps zeros past its end out of the buffer.
            unsigned limit = (count_leading ? d.leading : 0) + decimals;
            if (limit > k)
                limit = k;
            if (produced >= limit)
                break;
            unsigned chunk = limit - produced;
            if (chunk > 9)
                chunk = 9;
            const uint32_t scale = powers_of_ten[chunk];
            uint32_t carry = 0;
            for (unsigned i = low; i <= high; ++i) {
                uint64_t product = uint64_t(limbs[i]) * scale + carry;
                limbs[i] = uint32_t(product);
                carry = uint32_t(product >> 32);
            }
            uint32_t group = 0;
            if (high + 1 < count) {
                limbs[high + 1] = carry;
                if (carry != 0)
                    ++high;
            } else {
                group = carry;
            }
            char text[9];
            for (unsigned i = chunk; i-- > 0;) {
                text[i] = char('0' + group % 10);
                group /= 10;
            }
            for (unsigned i = 0; i < chunk; ++i) {
                if (int_is_zero && d.frac_end == d.frac_begin && text[i] == '0')
                    ++d.leading;
                else
                    digits[d.frac_end++] = text[i];
            }
            produced += chunk;
            while (low <= high && limbs[low] == 0)
                ++low;
            if (low > high) {
                exhausted = true;
                break;
            }
            while (limbs[high] == 0)
                --high;
        }
        if (!exhausted) {
            // What is left is the part beyond the last printed digit, as a
            // fraction of one unit of it: compare it with one half.
            const uint32_t top = high == count - 1 ? limbs[high] : 0;
            if (top > 0x80000000u) {
                round_up = true;
            } else if (top == 0x80000000u) {
                if (low < high) {
                    round_up = true;
                } else {
                    char last = d.frac_end > d.frac_begin ? digits[d.frac_end - 1]
                        : d.leading > 0                   ? '0'
                                                          : digits[d.int_end - 1];
                    round_up = ((last - '0') & 1) != 0;
                }
            }
        }
    }

    if (round_up) {
        unsigned i = d.frac_end;
        while (i > d.frac_begin && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i > d.frac_begin) {
            ++digits[i - 1];
        } else if (d.leading > 0) {
            --d.leading;
            digits[--d.frac_begin] = '1';
        } else {
            i = d.int_end;
            while (i > d.int_begin && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i > d.int_begin) {
                ++digits[i - 1];
            } else {
                digits[--d.int_begin] = '1';
            }
        }
    }
}

// A number's body as pieces: whole, the point, `leading` zeros, fraction
// digits, `trailing` zeros, then the suffix (an exponent).
struct number_text {
    const char *whole;
    unsigned whole_length;
    bool point;
    unsigned leading;
    const char *fraction;
    unsigned fraction_length;
    unsigned trailing;
    const char *suffix;
    unsigned suffix_length;
};

// Lays out `precision` fraction digits: `leading` zeros, at most the
// available digits, zeros for the rest. %g without '#' drops the zeros that
// end the fraction, and the point when nothing is left of it.
void set_fraction(number_text &text, const field_format &field, unsigned leading, const char *digits,
                  unsigned available, unsigned precision)
{
    if (available > precision - leading)
        available = precision - leading;
    unsigned trailing = precision - leading - available;
    const bool alt = (field.flags & flag_alt) != 0;
    if ((field.conversion | 0x20) == 'g' && !alt) {
        trailing = 0;
        while (available > 0 && digits[available - 1] == '0')
            --available;
        if (available == 0)
            leading = 0;
    }
    text.point = leading + available + trailing > 0 || alt;
    text.leading = leading;
    text.fraction = digits;
    text.fraction_length = available;
    text.trailing = trailing;
}

void put_number(output &out, const field_format &field, const char *prefix, unsigned prefix_length,
                const number_text &text)
{
    const unsigned body = text.whole_length + (text.point ? 1 : 0) + text.leading + text.fraction_length +
        text.trailing + text.suffix_length;
    unsigned trailing = open_field(out, field, prefix, prefix_length, body, (field.flags & flag_zero) != 0);
    put(out, text.whole, text.whole_length);
    if (text.point)
        put(out, ".", 1);
    put_run(out, zero_run, text.leading);
    put(out, text.fraction, text.fraction_length);
    put_run(out, zero_run, text.trailing);
    put(out, text.suffix, text.suffix_length);
    put_run(out, space_run, trailing);
}

// Writes 'e' or 'p' (in the conversion's case), the exponent's sign and at
// least min_digits of its decimal digits (suffix has room for any int's);
// returns the length.
unsigned exponent_suffix(char *suffix, char letter, int exponent, unsigned min_digits)
{
    suffix[0] = letter;
    suffix[1] = exponent < 0 ? '-' : '+';
    unsigned magnitude = exponent < 0 ? 0u - unsigned(exponent) : unsigned(exponent);
    unsigned length = 2;
    do {
        suffix[length++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 || length < 2 + min_digits);
    reverse(suffix + 2, suffix + length);
    return length;
}

// %a: the mantissa in hexadecimal, 1.xxx (0.xxx for subnormals and zero)
// times a power of two, rounded to the precision with ties to even, or all
// of it without its ending zeros when no precision is given.
void format_hex_double(output &out, const field_format &field, char *prefix, unsigned prefix_length,
                       uint64_t mantissa, int exponent)
{
    const bool upper = field.conversion == 'A';
    prefix[prefix_length++] = '0';
    prefix[prefix_length++] = upper ? 'X' : 'x';
    // The value is mantissa / 2^52 * 2^binary_exponent.
    int binary_exponent = mantissa == 0 ? 0 : exponent + 52;
    if (mantissa != 0 && !(mantissa >> 52))
        binary_exponent = -1022;
    const char *hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    unsigned hex_digits = 13;
    if (unsigned(field.precision) < 13) {
        hex_digits = unsigned(field.precision);
        // Just under half a unit of the last digit kept, and one more when
        // that digit is odd, carries into it exactly when rounding goes up.
        // The digits beyond it are not printed.
        const unsigned shift = 4 * (13 - hex_digits);
        mantissa += (1ull << (shift - 1)) - 1 + ((mantissa >> shift) & 1);
    }
    const char whole = hex[mantissa >> 52];
    char digits[13];
    for (unsigned i = 0; i < 13; ++i) {
        mantissa <<= 4;
        digits[i] = hex[(mantissa >> 52) & 15];
    }
    if (field.precision < 0) {
        while (hex_digits > 0 && digits[hex_digits - 1] == '0')
            --hex_digits;
    }
    char suffix[12];
    number_text text;
    text.whole = &whole;
    text.whole_length = 1;
    set_fraction(text, field, 0, digits, hex_digits,
                 field.precision > 13 ? unsigned(field.precision) : hex_digits);
    text.suffix = suffix;
    text.suffix_length = exponent_suffix(suffix, upper ? 'P' : 'p', binary_exponent, 1);
    put_number(out, field, prefix, prefix_length, text);
}

void format_double(output &out, const field_format &field, uint64_t bits)
{
    const char conversion = field.conversion;
    const bool upper = conversion < 'a';
    char prefix[3];  // sign, then "0x" for %a
    unsigned prefix_length = 0;
    if (bits >> 63)
        prefix[prefix_length++] = '-';
    else if (field.flags & flag_plus)
        prefix[prefix_length++] = '+';
    else if (field.flags & flag_space)
        prefix[prefix_length++] = ' ';

    const unsigned biased_exponent = unsigned(bits >> 52) & 0x7FF;
    uint64_t mantissa = bits & 0xFFFFFFFFFFFFFull;
    if (biased_exponent == 0x7FF) {
        const char *text = mantissa != 0 ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        unsigned trailing = open_field(out, field, prefix, prefix_length, 3, false);
        put(out, text, 3);
        put_run(out, space_run, trailing);
        return;
    }
    // The value is mantissa * 2^exponent.
    int exponent = -1074;
    if (biased_exponent != 0) {
        mantissa |= 1ull << 52;
        exponent = int(biased_exponent) - 1075;
    }
    if ((conversion | 0x20) == 'a') {
        format_hex_double(out, field, prefix, prefix_length, mantissa, exponent);
        return;
    }

    unsigned precision = field.precision < 0 ? 6 : unsigned(field.precision);
    const bool general = (conversion | 0x20) == 'g';
    if (general && precision == 0)
        precision = 1;
    const bool scientific = (conversion | 0x20) == 'e';
    decimal d;
    to_decimal(mantissa, exponent, scientific ? precision + 1 : precision, scientific || general, d);
    const int power = d.exponent();
    number_text text;
    char suffix[12];
    text.suffix = suffix;
    text.suffix_length = 0;
    if (scientific || (general && (power < -4 || power >= int(precision)))) {
        // One digit before the point; the rest of the significant digits,
        // the integer part's and the fraction's in a row, after it.
        char *first;
        unsigned available;
        if (d.int_is_zero() && d.stored() > 0) {
            first = d.digits + d.frac_begin;
            available = d.stored();
        } else {
            for (unsigned i = 0; i < d.stored(); ++i)
                d.digits[d.int_end + i] = d.digits[d.frac_begin + i];
            first = d.digits + d.int_begin;
            available = d.int_end - d.int_begin + d.stored();
        }
        text.whole = first;
        text.whole_length = 1;
        unsigned decimals = general ? precision - 1 : precision;
        // glibc's quirk: when %#g's rounding carries a number that had the
        // fixed style's digits into exponent style (999.5 at precision 3),
        // it prints no decimals ("1.e+03").
        if (general && power == int(precision) && d.int_begin == 0)
            decimals = 0;
        set_fraction(text, field, 0, first + 1, available - 1, decimals);
        text.suffix_length = exponent_suffix(suffix, upper ? 'E' : 'e', power, 2);
    } else {
        text.whole = d.digits + d.int_begin;
        text.whole_length = d.int_end - d.int_begin;
        if (general)
            precision = unsigned(int(precision) - 1 - power);
        set_fraction(text, field, d.leading, d.digits + d.frac_begin, d.stored(), precision);
    }
    put_number(out, field, prefix, prefix_length, text);
}

int64_t fetch_signed(va_list *args, length_modifier length)
{
    switch (length) {
    case length_char: return static_cast<signed char>(va_arg(*args, int));
    case length_short: return short(va_arg(*args, int));
    case length_long: return va_arg(*args, long);
    case length_long_long: return va_arg(*args, long long);
    case length_max: return va_arg(*args, intmax_t);
    case length_ptrdiff: return va_arg(*args, ptrdiff_t);
    case length_size: {
        // The signed type of size_t's width.
        size_t raw = va_arg(*args, size_t);
        if (sizeof(size_t) < sizeof(int64_t))
            return int32_t(uint32_t(raw));
        return int64_t(raw);
    }
    default: return va_arg(*args, int);
    }
}

uint64_t fetch_unsigned(va_list *args, length_modifier length)
{
    switch (length) {
    case length_char: return static_cast<unsigned char>(va_arg(*args, unsigned));
    case length_short: return static_cast<unsigned short>(va_arg(*args, unsigned));
    case length_long: return va_arg(*args, unsigned long);
    case length_long_long: return va_arg(*args, unsigned long long);
    case length_max: return va_arg(*args, uintmax_t);
    case length_ptrdiff: return size_t(va_arg(*args, ptrdiff_t));
    case length_size: return va_arg(*args, size_t);
    default: return va_arg(*args, unsigned);
    }
}

uint64_t fetch_double_bits(va_list *args)
{
    uint64_t bits;
#if defined(__i386__)
    // A double vararg is 8 bytes in the i386 argument area, just as a 64-bit
    // integer is; reading it as one keeps x87 loads out of this code.
    bits = va_arg(*args, uint64_t);
#else
    double value = va_arg(*args, double);
    __builtin_memcpy(&bits, &value, sizeof bits);
#endif
    return bits;
}

// The width of the integer %n stores through, by length modifier (z the
// signed type of size_t's width).
const unsigned char count_widths[] = {
    sizeof(int),       sizeof(signed char), sizeof(short),    sizeof(long),
    sizeof(long long), sizeof(size_t),      sizeof(intmax_t), sizeof(ptrdiff_t),
};

// %n: the count of characters produced so far, stored through the pointer
// byte by byte, low byte first as every build stores an integer: one loop
// in place of a store of each type. The count is an int's, never negative,
// so the bytes above it are zeros.
void store_count(va_list *args, length_modifier length, unsigned count)
{
    unsigned char *where = va_arg(*args, unsigned char *);
    for (unsigned i = 0; i < count_widths[length]; ++i) {
        where[i] = static_cast<unsigned char>(count);
        count >>= 8;
    }
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

unsigned flag_bit(char c)
{
    switch (c) {
    case '-': return flag_left;
    case '+': return flag_plus;
    case ' ': return flag_space;
    case '0': return flag_zero;
    case '#': return flag_alt;
    default: return 0;
    }
}

struct bounded_buffer {
    char *next;
    unsigned room;  // bytes that may still be stored, keeping one for NUL
};

void buffer_sink(void *context, const char *bytes, unsigned length)
{
    bounded_buffer *buffer = static_cast<bounded_buffer *>(context);
    unsigned n = length < buffer->room ? length : buffer->room;
    for (unsigned i = 0; i < n; ++i)
        buffer->next[i] = bytes[i];
    buffer->next += n;
    buffer->room -= n;
}

}  // namespace

extern "C" int format_string(format_sink sink, void *context, const char *format, va_list caller_args)
{
    output out;
    out.sink = sink;
    out.context = context;
    out.count = 0;
    va_list args;
    va_copy(args, caller_args);

    const char *p = format;
    while (*p != '\0') {
        const char *literal = p;
        while (*p != '\0' && *p != '%')
            ++p;
        put(out, literal, unsigned(p - literal));
        if (*p == '\0')
            break;
        const char *directive = p++;

        field_format field;
        field.flags = 0;
        field.width = 0;
        field.precision = -1;
        for (;; ++p) {
            unsigned flag = flag_bit(*p);
            if (flag == 0)
                break;
            field.flags |= flag;
        }
        if (*p == '*') {
            ++p;
            int width = va_arg(args, int);
            if (width < 0) {
                field.flags |= flag_left;
                field.width = 0u - unsigned(width);
            } else {
                field.width = unsigned(width);
            }
        } else {
            while (is_digit(*p))
                field.width = field.width * 10 + unsigned(*p++ - '0');
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                int precision = va_arg(args, int);
                field.precision = precision < 0 ? -1 : precision;
            } else {
                field.precision = 0;
                while (is_digit(*p))
                    field.precision = field.precision * 10 + (*p++ - '0');
            }
        }
        length_modifier length = length_int;
        switch (*p) {
        case 'h':
            ++p;
            length = length_short;
            if (*p == 'h') {
                ++p;
                length = length_char;
            }
            break;
        case 'l':
            ++p;
            length = length_long;
            if (*p == 'l') {
                ++p;
                length = length_long_long;
            }
            break;
        case 'z':
            ++p;
            length = length_size;
            break;
        case 'j':
            ++p;
            length = length_max;
            break;
        case 't':
            ++p;
            length = length_ptrdiff;
            break;
        default: break;
        }

        field.conversion = *p;
        switch (*p) {
        case 'd':
        case 'i': {
            int64_t value = fetch_signed(&args, length);
            uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
            format_integer(out, field, magnitude, value < 0);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': format_integer(out, field, fetch_unsigned(&args, length), false); break;
        case 'p': {
            void *pointer = va_arg(args, void *);
            if (pointer == nullptr) {
                field.precision = -1;
                put_text(out, field, "(nil)", 5);
            } else {
                format_integer(out, field, reinterpret_cast<uintptr_t>(pointer), false);
            }
            break;
        }
        case 'c': {
            char c = char(va_arg(args, int));
            put_text(out, field, &c, 1);
            break;
        }
        case 's': {
            const char *text = va_arg(args, const char *);
            if (text == nullptr)
                text = field.precision < 0 || field.precision >= 6 ? "(null)" : "";
            unsigned limit = field.precision < 0 ? ~0u : unsigned(field.precision);
            unsigned n = 0;
            while (n < limit && text[n] != '\0')
                ++n;
            put_text(out, field, text, n);
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': format_double(out, field, fetch_double_bits(&args)); break;
        case 'n': store_count(&args, length, out.count); break;
        case '%': put(out, "%", 1); break;
        case '\0':
            // Incomplete directive at the end of the format.
            put(out, directive, unsigned(p - directive));
            continue;
        default: put(out, directive, unsigned(p + 1 - directive)); break;
        }
        ++p;
    }
    va_end(args);
    return int(out.count);
}

extern "C" int format_to_buffer(char *buffer, unsigned size, const char *format, va_list args)
{
    bounded_buffer sink;
    sink.next = buffer;
    sink.room = size > 0 ? size - 1 : 0;
    int length = format_string(buffer_sink, &sink, format, args);
    if (size > 0)
        *sink.next = '\0';
    return length;
}

/*
 * strtod's reading, for every format and both character types: the
 * subject sequence as C and glibc have it in the "C" locale (white space,
 * a sign, then a decimal or "0x" hexadecimal number with an optional
 * exponent, INF, INFINITY, NAN or NAN(n-char-sequence), in any case), and
 * its value rounded exactly.
 *
 * A decimal number is D * 10^q, D the significant digits (at most
 * max_digits of them, and a 1 after them when more follow: no midpoint
 * between two values of the format has that many, so the rounding is the
 * same as the whole number's).  It is rounded from D * 5^q * 2^q, or for
 * q < 0 from the quotient of D by 5^-q, computed to two bits more than the
 * format's and a remainder bit.  The words for that are on the stack when
 * they fit there and from the heap (an extended value's extremes) when
 * not: without memory the answer is 0 with ENOMEM.
 */
#ifndef LIBC_STDLIB_FLOAT_TEXT_H
#define LIBC_STDLIB_FLOAT_TEXT_H

#include "big_number.h"
#include "float_rounding.h"
#include "text_number.h"

#include <errno.h>
#include <stdint.h>
#include <stdlib.h>

namespace text_number {

template <typename Char> const Char *match_word(const Char *s, const char *lower_word)
{
    for (; *lower_word; s++, lower_word++)
        if (to_lower(*s) != Char(*lower_word))
            return nullptr;
    return s;
}

// An optional exponent after `s` (its letter already checked); its value
// added to `exponent`, and the end of what was read.
template <typename Char> const Char *read_exponent(const Char *s, int32_t &exponent)
{
    const Char *p = s + 1;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    if (!is_digit(*p))
        return s;
    int32_t value = 0;
    for (; is_digit(*p); p++)
        if (value < exponent_limit)
            value = value * 10 + int32_t(*p - '0');
    exponent += negative ? -value : value;
    return p;
}

// The digits of a number (one '.' among them skipped), base 10 or 16:
// the value is the significant digits' integer * base^scale.
template <typename Char> struct digit_run {
    const Char *first_significant;  // the first nonzero digit, or null
    int32_t significant;            // digits from it to the last nonzero one
    int32_t scale;                  // the last nonzero digit's place
    bool any;                       // whether there was a digit at all
};

template <typename Char> const Char *read_digits(const Char *s, unsigned base, digit_run<Char> &run)
{
    run = {nullptr, 0, 0, false};
    int32_t before_point = 0, index = 0, first = 0, last = 0;
    bool point = false;
    for (;; s++) {
        if (*s == '.' && !point) {
            point = true;
            continue;
        }
        if (digit_value(*s) >= base)
            break;
        run.any = true;
        if (*s != '0') {
            if (!run.first_significant) {
                run.first_significant = s;
                first = index;
            }
            last = index;
        }
        if (index < exponent_limit) {
            index++;
            if (!point)
                before_point = index;
        }
    }
    if (run.first_significant) {
        run.significant = last - first + 1;
        run.scale = before_point - 1 - last;
    }
    return s;
}

// The integer of `count` digits from `s` (skipping a '.'), into n.
template <typename Char> void digits_into(big_number &n, const Char *s, int32_t count, unsigned base)
{
    big_set(n, 0);
    uint32_t chunk = 0, factor = 1;
    const uint32_t chunk_limit = base == 10 ? 1000000000u : 0x10000000u;
    for (; count > 0; s++) {
        if (*s == '.')
            continue;
        chunk = chunk * base + digit_value(*s);
        factor *= base;
        count--;
        if (factor == chunk_limit) {
            big_multiply_add(n, factor, chunk);
            chunk = 0;
            factor = 1;
        }
    }
    if (factor > 1)
        big_multiply_add(n, factor, chunk);
}

// Words enough for `digits` decimal digits times 5^power (bits: 3.33 and
// 2.33 each), and the shifts of the division.
inline int32_t words_for(int32_t digits, int32_t power)
{
    return int32_t((int64_t(digits) * 107 + int64_t(power) * 75) / 1024) + 6;
}

// 5^13, the largest power of 5 in a word.
constexpr int32_t largest_word_power_of_5 = 13;

// D * 10^q rounded to the format, D the `count` digits from `digits`.
template <typename Char>
float_fields decimal_value(const Char *digits, int32_t count, bool sticky, int32_t q,
                           const float_format &format, uint32_t *stack_words, int32_t stack_capacity)
{
    const int32_t d_digits = count + sticky;
    // For q < 0 two numbers of the larger one's words: D and 5^-q.
    const int32_t d_words = words_for(d_digits, 0), power_words = words_for(0, -q);
    const int32_t need =
        q >= 0 ? words_for(d_digits, q) : 2 * (d_words > power_words ? d_words : power_words);
    uint32_t *words = stack_words;
    if (need > stack_capacity) {
        words = static_cast<uint32_t *>(malloc(uint32_t(need) * sizeof(uint32_t)));
        if (!words) {
            errno = ENOMEM;
            return float_fields{0, 0, false};
        }
    }
    big_number d = {words, 0};
    digits_into(d, digits, count, 10);
    if (sticky)
        big_multiply_add(d, 10, 1);
    float_fields result;
    if (q >= 0) {
        big_multiply_power_of_5(d, q);
        result = round_to_format(d, q, false, format);
    } else if (-q <= largest_word_power_of_5) {
        // 5^-q in one word: D, shifted up to precision + 2 bits more than
        // it, divided word by word, the remainder the sticky bit.
        uint32_t divisor = 1;
        for (int32_t i = 0; i < -q; i++)
            divisor *= 5;
        const int32_t quotient_bits = format.precision + 2;
        const int32_t difference = big_bit_length(d) - (32 - __builtin_clz(divisor));
        int32_t exponent = q;
        if (difference < quotient_bits) {
            big_shift_left(d, quotient_bits - difference);
            exponent -= quotient_bits - difference;
        }
        const uint32_t remainder = big_divide_small(d, divisor);
        result = round_to_format(d, exponent, remainder != 0, format);
    } else {
        // The quotient to precision + 2 bits: D shifted up, or 5^-q, so
        // that their lengths differ by that.
        const int32_t half = need / 2;
        big_number divisor = {words + half, 0};
        big_set(divisor, 1);
        big_multiply_power_of_5(divisor, -q);
        const int32_t quotient_bits = format.precision + 2;
        const int32_t difference = big_bit_length(d) - big_bit_length(divisor);
        int32_t exponent = q;
        if (difference < quotient_bits) {
            big_shift_left(d, quotient_bits - difference);
            exponent -= quotient_bits - difference;
        } else {
            big_shift_left(divisor, difference - quotient_bits);
            exponent += difference - quotient_bits;
        }
        // Long division, one quotient bit at a time, from bit
        // quotient_bits down (the quotient is below 2^(quotient_bits + 1)).
        uint32_t quotient_words[3] = {0, 0, 0};
        big_shift_left(divisor, quotient_bits);
        for (int32_t bit = quotient_bits; bit >= 0; bit--) {
            if (big_compare(d, divisor) >= 0) {
                big_subtract(d, divisor);
                quotient_words[bit / 32] |= uint32_t(1) << (bit % 32);
            }
            big_shift_right_one(divisor);
        }
        big_number quotient = {quotient_words, 3};
        while (quotient.count > 0 && quotient_words[quotient.count - 1] == 0)
            quotient.count--;
        result = round_to_format(quotient, exponent, d.count != 0, format);
    }
    if (words != stack_words)
        free(words);
    return result;
}

// Up to 17 hexadecimal digits (68 bits: more than a 64-bit significand and
// its rounding bit) are read exactly, any others as one sticky bit.
template <typename Char>
float_fields hexadecimal_value(const digit_run<Char> &run, int32_t binary_exponent,
                               const float_format &format)
{
    const int32_t kept = run.significant > 17 ? 17 : run.significant;
    uint32_t words[4];
    big_number m = {words, 0};
    digits_into(m, run.first_significant, kept, 16);
    const int32_t scale = run.scale + (run.significant - kept);
    return round_to_format(m, binary_exponent + 4 * scale, run.significant > kept, format);
}

template <typename Char> struct float_reading {
    float_fields fields;
    const Char *end;
};

// Reads a number as strtod does: its fields, and where it ends (the text
// itself when there is none).  StackWords: the exact arithmetic's words
// kept on the stack.
template <int32_t StackWords, typename Char>
float_reading<Char> read_float(const Char *text, const float_format &format)
{
    float_reading<Char> r = {{0, 0, false}, text};
    const Char *s = text;
    while (is_space(*s))
        s++;
    bool negative = false;
    if (*s == '-' || *s == '+')
        negative = *s++ == '-';
    if (const Char *after = match_word(s, "inf")) {
        const Char *longer = match_word(after, "inity");
        r.end = longer ? longer : after;
        r.fields = infinity_fields(format, negative);
        return r;
    }
    if (const Char *after = match_word(s, "nan")) {
        r.end = after;
        uint64_t payload = 0;
        if (*after == '(') {
            const Char *p = after + 1;
            while (digit_value(*p) < 36 || *p == '_')
                p++;
            if (*p == ')') {
                r.end = p + 1;
                const Char *stop;
                const integer_reading<uint64_t> n = read_integer<uint64_t>(after + 1, &stop, 0);
                if (stop == p && n.converted)
                    payload = n.magnitude;
                if (n.overflow)
                    errno = ERANGE;  // as glibc's strtoull under its nan() reports
            }
        }
        r.fields = nan_fields(format, negative, payload);
        return r;
    }
    const bool hexadecimal = s[0] == '0' && to_lower(s[1]) == 'x' &&
        (digit_value(s[2]) < 16 || (s[2] == '.' && digit_value(s[3]) < 16));
    if (hexadecimal)
        s += 2;
    digit_run<Char> run;
    const unsigned base = hexadecimal ? 16 : 10;
    const Char *after_digits = read_digits(s, base, run);
    if (!run.any)
        return r;  // nothing (".", "-", "e5"): no conversion
    int32_t exponent = 0;
    r.end = after_digits;
    if (to_lower(*after_digits) == (hexadecimal ? 'p' : 'e'))
        r.end = read_exponent(after_digits, exponent);
    if (!run.first_significant) {
        r.fields.negative = negative;
        return r;  // zero
    }
    if (hexadecimal) {
        r.fields = hexadecimal_value(run, exponent, format);
    } else {
        const bool sticky = run.significant > format.max_digits;
        const int32_t count = sticky ? format.max_digits : run.significant;
        // D * 10^q; the value lies below 10^(q + digits of D).
        int32_t q = exponent + run.scale + (run.significant - count) - sticky;
        const int32_t position = q + count + sticky;
        if (position > format.max_decimal) {
            errno = ERANGE;
            r.fields = infinity_fields(format, false);
        } else if (position < format.min_decimal) {
            errno = ERANGE;
        } else {
            uint32_t stack_words[StackWords];
            r.fields =
                decimal_value(run.first_significant, count, sticky, q, format, stack_words, StackWords);
        }
    }
    r.fields.negative = negative;
    return r;
}

}  // namespace text_number

#endif

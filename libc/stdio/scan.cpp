// The scanf engine: C11's directives and conversions, reading as glibc's
// scanf reads in the "C" locale.  A number's characters are taken while
// they can still begin one (so "1e+" is taken whole and gives 1, "0x" then
// a non-digit gives 0 for %x and a matching failure for %f), with one
// character of look-ahead, the one put back.  Integers are then clamped as
// strtol (or strtoll, for 64-bit destinations) clamps them; floats are
// converted by strtof, strtod or strtold from the characters taken.
#include "scan.h"

#include "text_number.h"

#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

using text_number::digit_value;
using text_number::is_digit;
using text_number::is_space;
using text_number::to_lower;

enum length_modifier {
    length_none,
    length_hh,
    length_h,
    length_l,
    length_ll,
    length_j,
    length_z,
    length_t,
    length_L
};

// The failures that end the scan: an input failure (EOF or a read error
// before a conversion could finish) or a matching failure.
enum scan_stop { stop_none, stop_input, stop_matching };

struct scanner {
    scan_source *source;
    va_list args;
    int32_t consumed;  // characters taken, for %n
    int c;             // the last character got

    int get()
    {
        c = source->get(source);
        if (c != EOF)
            consumed++;
        return c;
    }
    void unget(int ch)
    {
        if (ch != EOF) {
            source->unget(source, ch);
            consumed--;
        }
    }
};

void store_integer(scanner &s, length_modifier length, uint64_t value)
{
    switch (length) {
    case length_hh: *va_arg(s.args, signed char *) = static_cast<signed char>(value); break;
    case length_h: *va_arg(s.args, short *) = static_cast<short>(value); break;
    case length_l: *va_arg(s.args, long *) = static_cast<long>(value); break;
    case length_ll:
    case length_L: *va_arg(s.args, long long *) = static_cast<long long>(value); break;
    case length_j: *va_arg(s.args, intmax_t *) = static_cast<intmax_t>(value); break;
    case length_z: *va_arg(s.args, size_t *) = static_cast<size_t>(value); break;
    case length_t: *va_arg(s.args, ptrdiff_t *) = static_cast<ptrdiff_t>(value); break;
    default: *va_arg(s.args, int *) = static_cast<int>(value); break;
    }
}

// Whether the next characters are `rest` (lower case), each counted
// against the width; the last one got stays got.
bool take_word(scanner &s, const char *rest, int32_t &width)
{
    for (; *rest; rest++) {
        if (width == 0 || s.get() == EOF || to_lower(s.c) != *rest)
            return false;
        if (width > 0)
            width--;
    }
    return true;
}

// %d %i %o %u %x %X %p.  base 0 for %i.
scan_stop scan_integer(scanner &s, int base, bool is_signed, bool pointer, length_modifier length,
                       int32_t width, bool assign)
{
    if (s.get() == EOF)
        return stop_input;
    int32_t taken = 0;
    bool negative = false, sign = false;
    if (s.c == '-' || s.c == '+') {
        negative = s.c == '-';
        sign = true;
        taken++;
        if (width > 0)
            width--;
        s.get();
    }
    if (width != 0 && s.c == '0') {
        if (width > 0)
            width--;
        taken++;
        s.get();
        if (width != 0 && to_lower(s.c) == 'x') {
            if (base == 0)
                base = 16;
            if (base == 16) {
                if (width > 0)
                    width--;
                s.get();
            }
        } else if (base == 0) {
            base = 8;
        }
    }
    if (base == 0)
        base = 10;
    uint64_t magnitude = 0;
    bool overflow = false;
    while (s.c != EOF && width != 0) {
        const unsigned digit = digit_value(s.c);
        if (digit >= unsigned(base))
            break;
        if (!overflow && !text_number::multiply_add(magnitude, unsigned(base), digit))
            overflow = true;
        taken++;
        if (width > 0)
            width--;
        s.get();
    }
    if (taken == 0 || (taken == 1 && sign)) {
        // A pointer may also be "(nil)", as %p prints it.
        if (!(pointer && taken == 0 && (width < 0 || width >= 5) && s.c == '(' &&
              take_word(s, "nil)", width))) {
            s.unget(s.c);
            return stop_matching;
        }
    } else {
        s.unget(s.c);
    }
    if (!assign)
        return stop_none;
    uint64_t value;
    if (sizeof(long) < sizeof(long long) &&
        (length == length_ll || length == length_L || length == length_j)) {
        const text_number::integer_reading<unsigned long long> r = {magnitude, negative, overflow, true};
        value =
            is_signed ? uint64_t(text_number::signed_result<long long>(r)) : text_number::unsigned_result(r);
    } else {
        const text_number::integer_reading<unsigned long> r = {
            static_cast<unsigned long>(magnitude), negative,
            overflow || magnitude > static_cast<unsigned long>(-1), true};
        value = is_signed ? uint64_t(int64_t(text_number::signed_result<long>(r)))
                          : uint64_t(text_number::unsigned_result(r));
    }
    if (pointer)
        *va_arg(s.args, void **) = reinterpret_cast<void *>(static_cast<uintptr_t>(value));
    else
        store_integer(s, length, value);
    return stop_none;
}

// A float's characters as strtod will read them: the sign, "0x", the
// mantissa's digits and point, and the exponent, as a number.  Past
// kept_digits digits the rest only moves the exponent and leaves a
// sticky 1 (strtod reads no more exactly anyway).
struct float_text {
    static constexpr int32_t kept_digits = 820;
    char text[kept_digits + 32];
    int32_t size = 0;
    int32_t raw = 0;      // characters taken, as glibc counts them
    int32_t digits = 0;   // mantissa digits in text
    int32_t dropped = 0;  // integer digits beyond kept_digits
    bool sticky = false;  // a nonzero digit beyond them
    bool point = false;   // a '.' in text
    bool exponent_digits = false;
    bool exponent_negative = false;
    int32_t exponent = 0;

    void add(char ch)
    {
        text[size++] = ch;
        raw++;
    }
    void add_digit(char ch, bool in_integer_part)
    {
        raw++;
        if (digits < kept_digits) {
            text[size++] = ch;
            digits++;
            return;
        }
        if (ch != '0')
            sticky = true;
        if (in_integer_part && dropped < text_number::exponent_limit)
            dropped++;
    }
    void add_exponent_digit(char ch)
    {
        raw++;
        exponent_digits = true;
        if (exponent < text_number::exponent_limit)
            exponent = exponent * 10 + (ch - '0');
    }
    // The text strtod reads: mantissa, sticky digit, and one exponent.
    const char *finish(bool hexadecimal)
    {
        if (sticky) {
            if (!point)
                text[size++] = '.';
            text[size++] = '1';
        }
        int32_t total = (exponent_digits ? (exponent_negative ? -exponent : exponent) : 0) +
            (hexadecimal ? 4 * dropped : dropped);
        if (exponent_digits || total != 0) {
            text[size++] = hexadecimal ? 'p' : 'e';
            if (total < 0) {
                text[size++] = '-';
                total = -total;
            }
            char reversed[12];
            int n = 0;
            do {
                reversed[n++] = char('0' + total % 10);
                total /= 10;
            } while (total);
            while (n)
                text[size++] = reversed[--n];
        }
        text[size] = 0;
        return text;
    }
};

// %a %e %f %g and their capitals.
scan_stop scan_float(scanner &s, length_modifier length, int32_t width, bool assign)
{
    float_text t;
    if (s.get() == EOF)
        return stop_input;
    if (width > 0)
        width--;
    bool sign = false;
    if (s.c == '-' || s.c == '+') {
        sign = true;
        t.add(char(s.c));
        if (width == 0 || s.get() == EOF)
            return stop_matching;
        if (width > 0)
            width--;
    }
    bool hexadecimal = false;
    if (to_lower(s.c) == 'n' || to_lower(s.c) == 'i') {
        // NAN, INF or INFINITY, each letter needed once begun.
        const bool nan = to_lower(s.c) == 'n';
        t.add(char(s.c));
        if (!take_word(s, nan ? "an" : "nf", width))
            return stop_matching;
        t.add(nan ? 'a' : 'n');
        t.add(nan ? 'n' : 'f');
        if (!nan && width != 0) {
            if (s.get() != EOF && to_lower(s.c) == 'i') {
                if (width > 0)
                    width--;
                if (!take_word(s, "nity", width))
                    return stop_matching;
                t.add('i');
            } else {
                s.unget(s.c);
            }
        }
    } else {
        char exponent_char = 'e';
        bool got_digit = false, got_point = false, got_e = false, exponent_sign_allowed = false;
        if (width != 0 && s.c == '0') {
            t.add_digit('0', true);
            s.get();
            if (width > 0)
                width--;
            if (width != 0 && to_lower(s.c) == 'x') {
                t.add('x');
                hexadecimal = true;
                exponent_char = 'p';
                s.get();
                if (width > 0)
                    width--;
            } else {
                got_digit = true;
            }
        }
        for (;;) {
            const bool sign_here = exponent_sign_allowed;
            exponent_sign_allowed = false;
            if (is_digit(s.c)) {
                if (got_e)
                    t.add_exponent_digit(char(s.c));
                else
                    t.add_digit(char(s.c), !got_point);
                got_digit = true;
            } else if (!got_e && hexadecimal && digit_value(s.c) < 16) {
                t.add_digit(char(s.c), !got_point);
                got_digit = true;
            } else if (sign_here && (s.c == '-' || s.c == '+')) {
                t.raw++;
                t.exponent_negative = s.c == '-';
            } else if (got_digit && !got_e && to_lower(s.c) == exponent_char) {
                t.raw++;
                got_e = got_point = true;
                exponent_sign_allowed = true;
            } else if (!got_point && s.c == '.') {
                t.add('.');
                t.point = true;
                got_point = true;
            } else {
                s.unget(s.c);
                break;
            }
            if (width == 0 || s.get() == EOF)
                break;
            if (width > 0)
                width--;
        }
        if (t.raw == int32_t(sign) || (hexadecimal && t.raw == 2 + int32_t(sign)))
            return stop_matching;
        // "0x" counted its '0' as a digit; the text keeps it.
    }
    const char *text = t.finish(hexadecimal);
    char *end;
    if (length == length_L || length == length_ll) {  // glibc's %llf too
        const long double value = strtold(text, &end);
        if (end != text && assign)
            *va_arg(s.args, long double *) = value;
    } else if (length == length_l) {
        const double value = strtod(text, &end);
        if (end != text && assign)
            *va_arg(s.args, double *) = value;
    } else {
        const float value = strtof(text, &end);
        if (end != text && assign)
            *va_arg(s.args, float *) = value;
    }
    return end == text ? stop_matching : stop_none;
}

// A scanset's members, from just after '[' (and '^'): ']' first is a member,
// a '-' between two characters in order a range.  The format after ']', or
// null when it has none.
const char *read_scanset(const char *f, uint8_t *set)
{
    for (int i = 0; i < 32; i++)
        set[i] = 0;
    auto put = [set](unsigned char ch) { set[ch >> 3] = uint8_t(set[ch >> 3] | (1u << (ch & 7))); };
    if (*f == ']' || *f == '-')
        put(static_cast<unsigned char>(*f++));
    for (;;) {
        const unsigned char ch = static_cast<unsigned char>(*f++);
        if (ch == 0)
            return nullptr;
        if (ch == ']')
            return f;
        if (ch == '-' && *f != 0 && *f != ']' &&
            static_cast<unsigned char>(f[-2]) <= static_cast<unsigned char>(*f)) {
            for (unsigned from = static_cast<unsigned char>(f[-2]); from < static_cast<unsigned char>(*f);
                 from++)
                put(static_cast<unsigned char>(from));
        } else {
            put(ch);
        }
    }
}

bool in_set(const uint8_t *set, int ch)
{
    if (ch > 0xFF)  // a wide character past the bytes a set can name
        return false;
    return (set[static_cast<unsigned char>(ch) >> 3] >> (static_cast<unsigned char>(ch) & 7)) & 1;
}

// %c, %s and %[: characters into the argument (wide ones for 'l', each
// byte its own wchar_t in the "C" locale, and a wide source's characters as
// they are), %s and %[ ending it with a 0.
scan_stop scan_characters(scanner &s, char conversion, const uint8_t *set, bool excluded,
                          length_modifier length, int32_t width, bool assign)
{
    const bool wide = length == length_l;
    char *narrow = nullptr;
    wchar_t *wide_to = nullptr;
    if (assign) {
        if (wide)
            wide_to = va_arg(s.args, wchar_t *);
        else
            narrow = va_arg(s.args, char *);
    }
    if (width < 0)
        width = conversion == 'c' ? 1 : INT32_MAX;
    if (s.get() == EOF)
        return stop_input;
    int32_t count = 0;
    do {
        if (conversion == 's' ? is_space(s.c) : conversion == '[' && in_set(set, s.c) == excluded) {
            s.unget(s.c);
            break;
        }
        if (wide_to)
            *wide_to++ = wchar_t(s.c);
        else if (narrow)
            *narrow++ = char(s.c);
        count++;
    } while (--width > 0 && s.get() != EOF);
    if (count == 0)
        return stop_matching;
    if (conversion != 'c') {
        if (wide_to)
            *wide_to = 0;
        else if (narrow)
            *narrow = 0;
    }
    return stop_none;
}

void store_count(scanner &s, length_modifier length)
{
    store_integer(s, length, uint64_t(int64_t(s.consumed)));
}

}  // namespace

int scan_engine(scan_source *source, const char *format, va_list args)
{
    scanner s;
    s.source = source;
    va_copy(s.args, args);
    s.consumed = 0;
    s.c = 0;
    int done = 0;
    bool skip_space = false;
    scan_stop stop = stop_none;
    const char *f = format;
    while (*f && stop == stop_none) {
        const char fc = *f++;
        if (fc != '%') {
            // White space matches any amount, taken before the next
            // directive; anything else itself.
            if (is_space(fc)) {
                skip_space = true;
                continue;
            }
            if (s.get() == EOF) {
                stop = stop_input;
                break;
            }
            if (skip_space) {
                while (is_space(s.c))
                    if (s.get() == EOF)
                        break;
                skip_space = false;
                if (s.c == EOF) {
                    stop = stop_input;
                    break;
                }
            }
            if (s.c != static_cast<unsigned char>(fc)) {
                s.unget(s.c);
                stop = stop_matching;
            }
            continue;
        }
        bool assign = true;
        if (*f == '*') {
            assign = false;
            f++;
        }
        int32_t width = 0;
        while (is_digit(*f))
            if (width < 100000000)
                width = width * 10 + (*f++ - '0');
            else
                f++;
        if (width == 0)
            width = -1;
        length_modifier length = length_none;
        switch (*f) {
        case 'h': length = *++f == 'h' ? (f++, length_hh) : length_h; break;
        case 'l': length = *++f == 'l' ? (f++, length_ll) : length_l; break;
        case 'j': f++, length = length_j; break;
        case 'z': f++, length = length_z; break;
        case 't': f++, length = length_t; break;
        case 'L': f++, length = length_L; break;
        default: break;
        }
        const char conversion = *f;
        if (conversion == 0) {
            stop = stop_matching;
            break;
        }
        f++;
        if (skip_space || (conversion != '[' && conversion != 'c' && conversion != 'n')) {
            while (s.get() != EOF && is_space(s.c)) { }
            s.unget(s.c);
            skip_space = false;
        }
        switch (conversion) {
        case '%':
            if (s.get() == EOF) {
                stop = stop_input;
            } else if (s.c != '%') {
                s.unget(s.c);
                stop = stop_matching;
            }
            continue;
        case 'n':
            if (assign)
                store_count(s, length);
            continue;
        case 'd': stop = scan_integer(s, 10, true, false, length, width, assign); break;
        case 'i': stop = scan_integer(s, 0, true, false, length, width, assign); break;
        case 'o': stop = scan_integer(s, 8, false, false, length, width, assign); break;
        case 'u': stop = scan_integer(s, 10, false, false, length, width, assign); break;
        case 'x':
        case 'X': stop = scan_integer(s, 16, false, false, length, width, assign); break;
        case 'p': stop = scan_integer(s, 16, false, true, length, width, assign); break;
        case 'a':
        case 'A':
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G': stop = scan_float(s, length, width, assign); break;
        case 'c':
        case 's': stop = scan_characters(s, conversion, nullptr, false, length, width, assign); break;
        case '[': {
            uint8_t set[32];
            const bool excluded = *f == '^';
            if (excluded)
                f++;
            f = read_scanset(f, set);
            if (!f) {
                stop = stop_matching;
                break;
            }
            stop = scan_characters(s, '[', set, excluded, length, width, assign);
            break;
        }
        default: stop = stop_matching; break;
        }
        if (stop == stop_none && assign)
            done++;
    }
    if (stop == stop_none && skip_space) {
        while (s.get() != EOF && is_space(s.c)) { }
        s.unget(s.c);
    }
    va_end(s.args);
    if (stop == stop_input && done == 0)
        return EOF;
    return done;
}

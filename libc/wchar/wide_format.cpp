// The wide printf engine (wide_format.h).  Each conversion is copied, in
// bytes, into a printf conversion of its own: '*' widths and precisions
// written in as digits, the argument fetched here by its type and handed to
// printf's engine alone.  %n, %lc and %ls are done here.  %Lf and its kin
// are printed from the long double rounded to a double, the precision
// printf's engine has (rounded here: the DOS builds have no helper for it).
#include "wide_format.h"

#include "c_locale_characters.h"
#include "format.h"

#include <errno.h>
#include <stdint.h>
#include <string.h>
#include <wchar.h>

namespace {

enum length_modifier { NONE, HH, H, L, LL, J, Z, T, BIG_L };

// One conversion in bytes, "%" to the conversion letter.
struct conversion {
    char text[48];
    unsigned used;
    bool left;
    int width;      // -1: none
    int precision;  // -1: none
    length_modifier length;
    char letter;

    void add(char c)
    {
        if (used < sizeof text - 1)
            text[used++] = c;
        text[used] = '\0';
    }
    void add_number(int n)
    {
        char digits[12];
        int count = 0;
        do {
            digits[count++] = char('0' + n % 10);
            n /= 10;
        } while (n != 0);
        while (count > 0)
            add(digits[--count]);
    }
};

void put(wide_output *out, wchar_t c)
{
    out->put(out, c);
    out->count++;
}

void widen_bytes(void *context, const char *bytes, unsigned length)
{
    wide_output *out = static_cast<wide_output *>(context);
    for (unsigned i = 0; i < length; i++) {
        if (!is_ascii_byte(bytes[i])) {
            errno = EILSEQ;
            out->failed = true;
            return;
        }
        put(out, wchar_t(bytes[i]));
    }
}

// The conversion's text with one argument of the type it names.
void format_bytes(wide_output *out, const char *text, ...)
{
    va_list args;
    va_start(args, text);
    format_string(widen_bytes, out, text, args);
    va_end(args);
}

void pad(wide_output *out, int width, size_t length)
{
    for (size_t i = length; int(i) < width; i++)
        put(out, L' ');
}

// %lc and %ls: wide characters as they are, padded to the width.
void put_wide(wide_output *out, const conversion &c, const wchar_t *text, size_t length)
{
    if (!c.left)
        pad(out, c.width, length);
    for (size_t i = 0; i < length; i++)
        put(out, text[i]);
    if (c.left)
        pad(out, c.width, length);
}

// The x87's 80-bit format (64-bit significand with its integer bit, 15-bit
// exponent) rounded to the nearest double, ties to even.
double to_double(long double value)
{
    unsigned char bytes[10];
    memcpy(bytes, &value, sizeof bytes);
    uint64_t m;
    memcpy(&m, bytes, 8);
    const unsigned top = unsigned(bytes[8]) | unsigned(bytes[9]) << 8;
    const uint64_t sign = uint64_t(top >> 15) << 63;
    const int exponent = int(top & 0x7FFFu);
    uint64_t bits;
    if (exponent == 0x7FFF) {
        bits = (m << 1) == 0 ? 0x7FF0000000000000u : 0x7FF8000000000000u | (m << 1 >> 12);
    } else if (m == 0) {
        bits = 0;
    } else {
        int e = exponent - 16383 + 1023;  // the double's biased exponent of m's top bit
        while ((m >> 63) == 0) {
            m <<= 1;
            e--;
        }
        int shift = 11;
        if (e <= 0) {  // subnormal: fewer significand bits
            shift += 1 - e;
            e = 0;
        }
        uint64_t kept = shift < 64 ? m >> shift : 0;
        if (shift <= 64) {
            const uint64_t rest = shift < 64 ? m & ((uint64_t(1) << shift) - 1) : m;
            const uint64_t half = uint64_t(1) << (shift - 1);
            if (rest > half || (rest == half && (kept & 1)))
                kept++;
        }
        if (e == 0) {
            bits = kept;  // a carry into bit 52 makes it the least normal, as it should
        } else {
            if (kept >> 53) {
                kept >>= 1;
                e++;
            }
            bits = e >= 0x7FF ? 0x7FF0000000000000u : uint64_t(e) << 52 | (kept & 0xFFFFFFFFFFFFFu);
        }
    }
    bits |= sign;
    double result;
    memcpy(&result, &bits, sizeof result);
    return result;
}

bool is_flag(wchar_t c) { return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0'; }

bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads the digits at *p (below INT_MAX).
int read_number(const wchar_t *&p)
{
    int n = 0;
    while (is_digit(*p)) {
        if (n < 100000000)
            n = n * 10 + int(*p - L'0');
        p++;
    }
    return n;
}

length_modifier read_length(const wchar_t *&p)
{
    switch (*p) {
    case L'h': return *++p == L'h' ? (p++, HH) : H;
    case L'l': return *++p == L'l' ? (p++, LL) : L;
    case L'j': p++; return J;
    case L'z': p++; return Z;
    case L't': p++; return T;
    case L'L': p++; return BIG_L;
    default: return NONE;
    }
}

const char *length_text(length_modifier length)
{
    static const char *const texts[] = {"", "hh", "h", "l", "ll", "j", "z", "t", ""};
    return texts[length];
}

}  // namespace

int wide_format(wide_output *out, const wchar_t *format, va_list arguments)
{
    va_list args;
    va_copy(args, arguments);
    const wchar_t *p = format;
    while (*p != L'\0' && !out->failed) {
        if (*p != L'%') {
            put(out, *p++);
            continue;
        }
        const wchar_t *start = p++;
        conversion c{};
        c.width = c.precision = -1;
        c.add('%');
        for (; is_flag(*p); p++) {
            c.left = c.left || *p == L'-';
            c.add(char(*p));
        }
        if (*p == L'*') {
            p++;
            c.width = va_arg(args, int);
            if (c.width < 0) {
                c.left = true;
                c.add('-');
                c.width = c.width == INT32_MIN ? INT32_MAX : -c.width;
            }
        } else if (is_digit(*p)) {
            c.width = read_number(p);
        }
        if (c.width >= 0)
            c.add_number(c.width);
        if (*p == L'.') {
            p++;
            if (*p == L'*') {
                p++;
                c.precision = va_arg(args, int);
            } else {
                c.precision = read_number(p);
            }
            if (c.precision >= 0) {
                c.add('.');
                c.add_number(c.precision);
            }
        }
        c.length = read_length(p);
        const bool wide = c.length == L;
        const wchar_t letter = *p;
        if (letter != L'\0')
            p++;
        // The numbers keep their length modifier; %c and %s are bytes here.
        const bool takes_length = !(letter == L'c' || letter == L's' || letter == L'%' || letter == L'p');
        if (takes_length)
            for (const char *m = length_text(c.length); *m != '\0'; m++)
                c.add(*m);
        c.add(char(letter));
        switch (letter) {
        case L'd':
        case L'i':
            switch (c.length) {
            case L: format_bytes(out, c.text, va_arg(args, long)); break;
            case LL:
            case J: format_bytes(out, c.text, va_arg(args, long long)); break;
            case Z:
            case T: format_bytes(out, c.text, va_arg(args, __PTRDIFF_TYPE__)); break;
            default: format_bytes(out, c.text, va_arg(args, int)); break;
            }
            break;
        case L'u':
        case L'o':
        case L'x':
        case L'X':
            switch (c.length) {
            case L: format_bytes(out, c.text, va_arg(args, unsigned long)); break;
            case LL:
            case J: format_bytes(out, c.text, va_arg(args, unsigned long long)); break;
            case Z:
            case T: format_bytes(out, c.text, va_arg(args, __SIZE_TYPE__)); break;
            default: format_bytes(out, c.text, va_arg(args, unsigned)); break;
            }
            break;
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            if (c.length == BIG_L)
                format_bytes(out, c.text, to_double(va_arg(args, long double)));
            else
                format_bytes(out, c.text, va_arg(args, double));
            break;
        case L'p': format_bytes(out, c.text, va_arg(args, void *)); break;
        case L'%': put(out, L'%'); break;
        case L'c':
            if (wide) {
                const wchar_t character = wchar_t(va_arg(args, wint_t));
                put_wide(out, c, &character, 1);
            } else {
                format_bytes(out, c.text, va_arg(args, int));
            }
            break;
        case L's':
            if (wide) {
                const wchar_t *text = va_arg(args, const wchar_t *);
                if (text == nullptr)
                    text = c.precision < 0 || c.precision >= 6 ? L"(null)" : L"";
                size_t length = 0;
                while ((c.precision < 0 || length < size_t(c.precision)) && text[length] != L'\0')
                    length++;
                put_wide(out, c, text, length);
            } else {
                format_bytes(out, c.text, va_arg(args, const char *));
            }
            break;
        case L'n': {
            void *where = va_arg(args, void *);
            switch (c.length) {
            case HH: *static_cast<signed char *>(where) = static_cast<signed char>(out->count); break;
            case H: *static_cast<short *>(where) = short(out->count); break;
            case L: *static_cast<long *>(where) = long(out->count); break;
            case LL:
            case J: *static_cast<long long *>(where) = static_cast<long long>(out->count); break;
            case Z:
            case T: *static_cast<__PTRDIFF_TYPE__ *>(where) = __PTRDIFF_TYPE__(out->count); break;
            default: *static_cast<int *>(where) = int(out->count); break;
            }
            break;
        }
        default:  // not a conversion: the text as it stands, as printf's engine does
            for (const wchar_t *q = start; q < p; q++)
                put(out, *q);
            break;
        }
    }
    va_end(args);
    return out->failed ? -1 : int(out->count);
}

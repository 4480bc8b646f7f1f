// The long double helpers -msoft-float code in libstdc++ calls, which the
// float helpers (libgcc/) do not have: the comparisons (its strtold
// wrapper compares with HUGE_VALL), by the x87's 80-bit fields as the FPU
// compares them, and double to long double (from_chars of a long double),
// which is exact.
#include <stdint.h>
#include <string.h>

namespace {

struct extended {
    uint64_t significand;
    uint16_t sign_exponent;
};

long double from_fields(const extended &x)
{
    long double value = 0;
    memcpy(&value, &x.significand, sizeof x.significand);
    memcpy(reinterpret_cast<char *>(&value) + sizeof x.significand, &x.sign_exponent, sizeof x.sign_exponent);
    return value;
}

extended fields(long double value)
{
    extended x{};
    memcpy(&x.significand, &value, sizeof x.significand);
    memcpy(&x.sign_exponent, reinterpret_cast<const char *>(&value) + sizeof x.significand,
           sizeof x.sign_exponent);
    return x;
}

bool is_nan(const extended &x)
{
    return (x.sign_exponent & 0x7fff) == 0x7fff && (x.significand & ~(uint64_t(1) << 63)) != 0;
}

bool is_zero(const extended &x) { return (x.sign_exponent & 0x7fff) == 0 && x.significand == 0; }

// -1, 0 or 1 as a is below, equal to or above b; 2 when unordered.
int order(long double a, long double b)
{
    const extended x = fields(a);
    const extended y = fields(b);
    if (is_nan(x) || is_nan(y))
        return 2;
    if (is_zero(x) && is_zero(y))
        return 0;
    const bool x_negative = x.sign_exponent & 0x8000;
    const bool y_negative = y.sign_exponent & 0x8000;
    if (x_negative != y_negative)
        return x_negative ? -1 : 1;
    const uint16_t x_exponent = x.sign_exponent & 0x7fff;
    const uint16_t y_exponent = y.sign_exponent & 0x7fff;
    int magnitude = 0;
    if (x_exponent != y_exponent)
        magnitude = x_exponent < y_exponent ? -1 : 1;
    else if (x.significand != y.significand)
        magnitude = x.significand < y.significand ? -1 : 1;
    return x_negative ? -magnitude : magnitude;
}

int unequal(long double a, long double b)
{
    const extended x = fields(a);
    const extended y = fields(b);
    if (is_nan(x) || is_nan(y))
        return 1;
    if (is_zero(x) && is_zero(y))
        return 0;
    return x.significand != y.significand || x.sign_exponent != y.sign_exponent;
}

constexpr uint64_t integer_bit = uint64_t(1) << 63;
constexpr int double_bias = 1023;
constexpr int extended_bias = 16383;

}  // namespace

extern "C" {
long double __extenddfxf2(double value)
{
    uint64_t bits = 0;
    memcpy(&bits, &value, sizeof bits);
    extended x{};
    x.sign_exponent = uint16_t((bits >> 63) << 15);
    const int exponent = int((bits >> 52) & 0x7ff);
    uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    if (exponent == 0x7ff) {  // an infinity or a NaN, its payload kept
        x.sign_exponent |= 0x7fff;
        x.significand = integer_bit | (fraction << 11);
    } else if (exponent != 0) {
        x.sign_exponent |= uint16_t(exponent - double_bias + extended_bias);
        x.significand = integer_bit | (fraction << 11);
    } else if (fraction != 0) {  // subnormal: normal in the wider exponent
        int shift = 0;
        while (!(fraction & (uint64_t(1) << 52))) {
            fraction <<= 1;
            shift++;
        }
        x.sign_exponent |= uint16_t(1 - double_bias + extended_bias - shift);
        x.significand = fraction << 11;
    }
    return from_fields(x);
}

int __eqxf2(long double a, long double b) { return unequal(a, b); }
int __nexf2(long double a, long double b) { return unequal(a, b); }
int __unordxf2(long double a, long double b) { return order(a, b) == 2; }
// An unordered pair fails every ordered comparison.
int __gexf2(long double a, long double b) { return order(a, b) == 2 ? -1 : order(a, b); }
int __gtxf2(long double a, long double b) { return order(a, b) == 2 ? -1 : order(a, b); }
int __lexf2(long double a, long double b) { return order(a, b) == 2 ? 1 : order(a, b); }
int __ltxf2(long double a, long double b) { return order(a, b) == 2 ? 1 : order(a, b); }
}

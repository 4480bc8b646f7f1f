// The long double equality and unordered helpers -msoft-float code calls (libstdc++'s
// strtold wrapper compares with HUGE_VALL): the x87's 80-bit values
// compared by their fields, as the FPU compares them.  0 when equal,
// nonzero when not or when either is a NaN; __unordxf2 nonzero for a NaN.
#include <stdint.h>
#include <string.h>

namespace {

struct extended {
    uint64_t significand;
    uint16_t sign_exponent;
};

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

}  // namespace

extern "C" {
int __eqxf2(long double a, long double b) { return unequal(a, b); }
int __nexf2(long double a, long double b) { return unequal(a, b); }
int __unordxf2(long double a, long double b) { return order(a, b) == 2; }
// An unordered pair fails every ordered comparison.
int __gexf2(long double a, long double b) { return order(a, b) == 2 ? -1 : order(a, b); }
int __gtxf2(long double a, long double b) { return order(a, b) == 2 ? -1 : order(a, b); }
int __lexf2(long double a, long double b) { return order(a, b) == 2 ? 1 : order(a, b); }
int __ltxf2(long double a, long double b) { return order(a, b) == 2 ? 1 : order(a, b); }
}

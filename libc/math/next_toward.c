/* nexttoward and nexttowardf: the next value after x toward the long
 * double y, which is the x87's 80-bit number in both DOS models (and on
 * the host): x and y are compared through their bits, since the DOS builds
 * have no long double arithmetic, and the step is nextafter's (with its
 * errno) toward an infinity.  y equal to x gives x with y's sign (y
 * converted, exactly); a NaN gives a NaN. */
#include <math.h>
#include <stdint.h>

/* An 80-bit number's magnitude: its exponent field, then its significand
 * with the integer bit, in that order of weight. */
struct magnitude {
    int exponent;
    uint64_t significand;
};

static const int double_bias = 1023, extended_bias = 16383, double_fraction_bits = 52;

union extended {
    long double value;
    struct {
        uint64_t significand;
        uint16_t sign_and_exponent;
    } parts;
};

/* x's magnitude as an 80-bit number holds it (exact for every double). */
static struct magnitude magnitude_of_double(double x)
{
    const union {
        double value;
        uint64_t bits;
    } u = {x};
    const uint64_t integer_bit = (uint64_t)1 << double_fraction_bits;
    int exponent = (int)(u.bits >> double_fraction_bits & 0x7ff);
    uint64_t significand = u.bits & (integer_bit - 1);
    if (exponent == 0x7ff)  // an infinity: NaNs do not come here
        return (struct magnitude){0x7fff, (uint64_t)1 << 63};
    if (exponent == 0) {
        if (significand == 0)
            return (struct magnitude){0, 0};
        for (exponent = 1; !(significand & integer_bit); exponent--)  // a subnormal
            significand <<= 1;
    } else {
        significand |= integer_bit;
    }
    return (struct magnitude){exponent - double_bias + extended_bias, significand << 11};
}

static int compare_magnitudes(struct magnitude a, struct magnitude b)
{
    if (a.exponent != b.exponent)
        return a.exponent < b.exponent ? -1 : 1;
    if (a.significand != b.significand)
        return a.significand < b.significand ? -1 : 1;
    return 0;
}

static int is_extended_nan(union extended y)
{
    return (y.parts.sign_and_exponent & 0x7fff) == 0x7fff && (y.parts.significand << 1) != 0;
}

/* -1, 0 or 1 as x is below, equal to or above y (neither a NaN). */
static int compare(double x, union extended y)
{
    const struct magnitude mx = magnitude_of_double(x);
    const struct magnitude my = {y.parts.sign_and_exponent & 0x7fff, y.parts.significand};
    const int x_negative = signbit(x) != 0, y_negative = y.parts.sign_and_exponent >> 15;
    if (mx.significand == 0 && my.significand == 0)
        return 0;
    if (x_negative != y_negative)
        return x_negative ? -1 : 1;
    const int order = compare_magnitudes(mx, my);
    return x_negative ? -order : order;
}

double nexttoward(double x, long double y)
{
    const union extended ey = {y};
    if (isnan(x))
        return x + x;
    if (is_extended_nan(ey))
        return NAN;
    const int order = compare(x, ey);
    if (order == 0)
        return copysign(x, ey.parts.sign_and_exponent >> 15 ? -1.0 : 1.0);
    return nextafter(x, order < 0 ? INFINITY : -INFINITY);
}

float nexttowardf(float x, long double y)
{
    const union extended ey = {y};
    if (isnan(x))
        return x + x;
    if (is_extended_nan(ey))
        return NAN;
    const int order = compare(x, ey);
    if (order == 0)
        return copysignf(x, ey.parts.sign_and_exponent >> 15 ? -1.0f : 1.0f);
    return nextafterf(x, order < 0 ? INFINITY : -INFINITY);
}

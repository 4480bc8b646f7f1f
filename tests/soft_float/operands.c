/* The operand generator of operands.h.  Integer code only: the DOS
 * programs draw the same operands as the host without computing in
 * floating point.  Each format is described once (struct format), so that
 * doubles and floats get the same kinds of cases. */
#include "operands.h"

#define ONE ((uint64_t)1)

typedef struct format {
    unsigned fraction_bits; /* 52, 23 */
    unsigned exponent_bits; /* 11, 8 */
    int bias;               /* 1023, 127 */
    const uint64_t *specials;
    unsigned special_count;
} format;

/* Zeros, infinities, NaNs (quiet and signalling, with payloads, of both
 * signs), the extremes of the subnormals and normals, numbers around 1, and
 * the edges of the integer types. */
static const uint64_t double_specials[] = {
    0x0000000000000000, 0x8000000000000000, 0x7FF0000000000000, 0xFFF0000000000000, 0x7FF8000000000000,
    0xFFF8000000000000, 0x7FF4000000000001, 0xFFF0000000000001, 0x7FFFFFFFFFFFFFFF, 0x7FF0000000000FFF,
    0x0000000000000001, 0x800FFFFFFFFFFFFF, 0x0010000000000000, 0x8010000000000000, 0x0008000000000000,
    0x7FEFFFFFFFFFFFFF, 0xFFEFFFFFFFFFFFFF, 0x3FF0000000000000, 0xBFF0000000000000, 0x4000000000000000,
    0x3FE0000000000000, 0xBFE0000000000000, 0x3CA0000000000000, 0x3FF0000000000001, 0x3FEFFFFFFFFFFFFF,
    0xBFEFFFFFFFFFFFFF, 0x41E0000000000000, 0x41DFFFFFFFC00000, 0xC1E0000000000000, 0xC1E0000000200000,
    0xC1DFFFFFFFFFFFFF, 0x41F0000000000000, 0x41EFFFFFFFE00000, 0x41EFFFFFFFFFFFFF, 0x43E0000000000000,
    0xC3E0000000000000, 0x43DFFFFFFFFFFFFF, 0xC3E0000000000001, 0x43F0000000000000, 0x43EFFFFFFFFFFFFF,
    0x4340000000000000, 0x433FFFFFFFFFFFFF, 0xC340000000000001,
};
static const uint64_t float_specials[] = {
    0x00000000, 0x80000000, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00000, 0x7FA00001, 0xFF800001,
    0x7FFFFFFF, 0x7F800FFF, 0x00000001, 0x807FFFFF, 0x00800000, 0x80800000, 0x00400000, 0x7F7FFFFF,
    0xFF7FFFFF, 0x3F800000, 0xBF800000, 0x40000000, 0x3F000000, 0xBF000000, 0x33800000, 0x3F800001,
    0x3F7FFFFF, 0xBF7FFFFF, 0x4F000000, 0x4EFFFFFF, 0xCF000000, 0xCF000001, 0x4F800000, 0x4F7FFFFF,
    0x5F000000, 0xDF000000, 0x5EFFFFFF, 0xDF000001, 0x5F800000, 0x5F7FFFFF, 0x4B800000, 0x4B7FFFFF,
};
static const format double_format = {52, 11, 1023, double_specials,
                                     sizeof double_specials / sizeof double_specials[0]};
static const format float_format = {23, 8, 127, float_specials,
                                    sizeof float_specials / sizeof float_specials[0]};

uint64_t next_random(operand_source *source)
{
    uint64_t x = source->state;
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    source->state = x;
    return x;
}

static uint32_t below(operand_source *source, uint32_t n)
{
    return (uint32_t)(next_random(source) >> 32) % n;
}

/* A whole number in [low, high]. */
static int32_t between(operand_source *source, int32_t low, int32_t high)
{
    return low + (int32_t)below(source, (uint32_t)(high - low + 1));
}

static unsigned bit_length(uint64_t x)
{
    unsigned n = 0;
    while (x != 0) {
        n++;
        x >>= 1;
    }
    return n;
}

static uint64_t fraction_mask(const format *f) { return (ONE << f->fraction_bits) - 1; }
static int max_exponent(const format *f) { return (1 << f->exponent_bits) - 1; }

static uint64_t assemble(const format *f, unsigned sign, int exponent, uint64_t fraction)
{
    return ((uint64_t)sign << (f->fraction_bits + f->exponent_bits)) |
        ((uint64_t)exponent << f->fraction_bits) | (fraction & fraction_mask(f));
}

static unsigned random_sign(operand_source *source) { return (unsigned)(next_random(source) >> 63); }

/* A random fraction with a random exponent field in [low, high]. */
static uint64_t with_exponent(operand_source *source, const format *f, int low, int high)
{
    if (low < 0)
        low = 0;
    if (high > max_exponent(f) - 1)
        high = max_exponent(f) - 1;
    return assemble(f, random_sign(source), between(source, low, high), next_random(source));
}

static uint64_t any_finite(operand_source *source, const format *f)
{
    return with_exponent(source, f, 0, max_exponent(f) - 1);
}

static uint64_t special(operand_source *source, const format *f)
{
    return f->specials[below(source, f->special_count)];
}

static uint64_t random_bits(operand_source *source, const format *f)
{
    const unsigned width = f->fraction_bits + f->exponent_bits + 1;
    const uint64_t x = next_random(source);
    return width == 64 ? x : x & ((ONE << width) - 1);
}

/* m * 2^scale, for 0 < m < 2^(fraction_bits + 1) and a normal result. */
static uint64_t from_integer(const format *f, unsigned sign, uint64_t m, int scale)
{
    const unsigned top = bit_length(m) - 1;
    return assemble(f, sign, f->bias + (int)top + scale, m << (f->fraction_bits - top));
}

/* p rounded to `bits` significant bits, to nearest even; *shift tells how
 * far right the result stands from p. */
static uint64_t round_to_bits(uint64_t p, unsigned bits, int *shift)
{
    const unsigned length = bit_length(p);
    if (length <= bits) {
        *shift = 0;
        return p;
    }
    unsigned s = length - bits;
    uint64_t q = p >> s;
    const uint64_t rest = p & ((ONE << s) - 1);
    const uint64_t half = ONE << (s - 1);
    if (rest > half || (rest == half && (q & 1)))
        q++;
    if (bit_length(q) > bits) {
        q >>= 1;
        s++;
    }
    *shift = (int)s;
    return q;
}

/* a * b rounding to a value just below, or just above, a subnormal
 * midpoint c / 2 (in units of the smallest subnormal), where rounding to
 * the format's precision first would make it the midpoint itself: c * (2^k
 * + 1) times (2^k - 1), k the least with 2k > precision, scaled. */
static void product_near_subnormal_midpoint(operand_source *source, const format *f, uint64_t *a, uint64_t *b)
{
    const unsigned k = (f->fraction_bits + 3) / 2;
    const uint64_t c = ((next_random(source) >> 40) & ((ONE << (f->fraction_bits - k - 1)) - 1)) | 1;
    const uint64_t up = (ONE << k) + 1, down = (ONE << k) - 1;
    const unsigned flip = (unsigned)below(source, 4);
    const uint64_t x = c * ((flip & 1) ? down : up), y = (flip & 2) ? down : up;
    /* c * 2^(2k) * 2^(ea + eb) must be c * 2^(smallest subnormal - 1). */
    const int total = -(f->bias + (int)f->fraction_bits) - 2 * (int)k;
    const int ea = total / 2 + between(source, -20, 20);
    *a = from_integer(f, random_sign(source), x, ea);
    *b = from_integer(f, random_sign(source), y, total - ea);
}

/* a / b within half a unit in the last place of a subnormal midpoint c / 2:
 * a = b * c / 2 rounded to the format's precision. */
static void quotient_near_subnormal_midpoint(operand_source *source, const format *f, uint64_t *a,
                                             uint64_t *b)
{
    const unsigned precision = f->fraction_bits + 1;
    const uint64_t y = (next_random(source) >> (64 - precision)) | (ONE << f->fraction_bits);
    const uint64_t c = (next_random(source) >> 56) | 1;
    int shift;
    const uint64_t x = round_to_bits(c * y, precision, &shift);
    const int eb = between(source, (int)f->fraction_bits + 2, f->bias - 1); /* a normal too */
    const unsigned sign = random_sign(source);
    *b = from_integer(f, sign, y, eb - (int)f->fraction_bits);
    *a = from_integer(f, sign ^ random_sign(source), x,
                      eb - (int)f->fraction_bits + shift - (f->bias + (int)f->fraction_bits));
}

static void next_pair(operand_source *source, const format *f, uint64_t *a, uint64_t *b)
{
    const int top = max_exponent(f) - 1;
    const int bias = f->bias;
    const int p = (int)f->fraction_bits + 1;
    switch (below(source, 16)) {
    case 0: *a = random_bits(source, f), *b = random_bits(source, f); break;
    case 1: *a = any_finite(source, f), *b = any_finite(source, f); break;
    case 2: *a = special(source, f), *b = special(source, f); break;
    case 3: *a = special(source, f), *b = any_finite(source, f); break;
    case 4: *a = any_finite(source, f), *b = special(source, f); break;
    case 5: *a = with_exponent(source, f, 0, 0), *b = any_finite(source, f); break;
    case 6: *a = with_exponent(source, f, 0, 0), *b = with_exponent(source, f, 0, 1); break;
    case 7: /* near overflow */
        *a = with_exponent(source, f, top - 16, top), *b = with_exponent(source, f, top - 16, top);
        break;
    case 8: { /* products near the subnormal range */
        const int ea = between(source, bias / 2 - 40, bias / 2 + 40);
        *a = with_exponent(source, f, ea, ea);
        *b = with_exponent(source, f, bias + 1 - ea - 40, bias + 1 - ea + 8);
        break;
    }
    case 9: { /* quotients near the subnormal range */
        const int eb = between(source, bias, top);
        *b = with_exponent(source, f, eb, eb);
        *a = with_exponent(source, f, eb - bias + 1 - 40, eb - bias + 1 + 8);
        break;
    }
    case 10: { /* sums that are ties, or just off them: b about half a's last place */
        const int ea = between(source, p + 4, top);
        const uint64_t fraction = (next_random(source) & 1) ? 0 : next_random(source);
        *a = with_exponent(source, f, ea, ea);
        *b = assemble(f, random_sign(source), ea - p - (int)below(source, 3), fraction);
        break;
    }
    case 11: { /* cancellation: b = -a give or take a few last places */
        *a = (next_random(source) & 1) ? with_exponent(source, f, 0, p * 2) : any_finite(source, f);
        *b = *a ^ (ONE << (f->fraction_bits + f->exponent_bits)) ^ (next_random(source) & 7);
        break;
    }
    case 12: { /* products of two odd integers of half the precision: ties */
        const unsigned half = (unsigned)(p + 2) / 2;
        const uint64_t x = (next_random(source) >> (64 - half)) | 1 | (ONE << (half - 1));
        const uint64_t y = (next_random(source) >> (64 - half)) | 1 | (ONE << (half - 1));
        *a = from_integer(f, random_sign(source), x, between(source, -40, 40));
        *b = from_integer(f, random_sign(source), y, between(source, -40, 40));
        break;
    }
    case 13: product_near_subnormal_midpoint(source, f, a, b); break;
    case 14: quotient_near_subnormal_midpoint(source, f, a, b); break;
    default: { /* whole numbers and halves */
        const uint64_t x = (next_random(source) >> 44) | 1;
        const uint64_t y = (next_random(source) >> 44) | 1;
        *a = from_integer(f, random_sign(source), x, -(int)below(source, 2));
        *b = from_integer(f, random_sign(source), y, -(int)below(source, 2));
        break;
    }
    }
}

void next_double_pair(operand_source *source, uint64_t *a, uint64_t *b)
{
    next_pair(source, &double_format, a, b);
}

void next_float_pair(operand_source *source, uint32_t *a, uint32_t *b)
{
    uint64_t x, y;
    next_pair(source, &float_format, &x, &y);
    *a = (uint32_t)x;
    *b = (uint32_t)y;
}

static uint64_t next_to_convert(operand_source *source, const format *f)
{
    uint64_t a, b;
    switch (below(source, 8)) {
    case 0:
    case 1: next_pair(source, f, &a, &b); return a;
    case 2: return special(source, f);
    case 3: { /* whole numbers, halves and their neighbours */
        const uint64_t x = next_random(source) >> (64 - 1 - below(source, f->fraction_bits));
        return from_integer(f, random_sign(source), x | 1, -(int)below(source, 2)) + below(source, 3) - 1;
    }
    default: /* 0.25 up to 2^67, through every edge of the integer types */
        return with_exponent(source, f, f->bias - 2, f->bias + 66);
    }
}

uint64_t next_double_to_convert(operand_source *source) { return next_to_convert(source, &double_format); }
uint32_t next_float_to_convert(operand_source *source)
{
    return (uint32_t)next_to_convert(source, &float_format);
}

/* A value with its top bit at `top`, `kept` bits random under it, then a
 * tie's one bit, then zeros but perhaps the last bit. */
static uint64_t tie(operand_source *source, unsigned top, unsigned kept)
{
    const uint64_t high = (next_random(source) | (ONE << 63)) >> (63 - kept);
    uint64_t x = high << (top - kept);
    x |= ONE << (top - kept - 1);
    return x | (next_random(source) & 1);
}

uint64_t next_integer(operand_source *source)
{
    static const uint64_t edges[] = {
        0,
        0x7FFFFFFF,
        0x80000000,
        0xFFFFFFFF,
        0x100000000,
        0x20000000000000,
        0x7FFFFFFFFFFFFFFF,
        0x8000000000000000,
        0xFFFFFFFFFFFFFFFF,
        0xFFFFFFFF80000000,
        0xFFE0000000000000,
        0x1000000,
    };
    const unsigned negate = (unsigned)(next_random(source) & 1);
    uint64_t x;
    switch (below(source, 8)) {
    case 0: return next_random(source);
    case 1: x = tie(source, between(source, 25, 63), 23); break;
    case 2: x = tie(source, between(source, 54, 63), 52); break;
    case 3: x = next_random(source) >> 48; break;
    case 4: return edges[below(source, sizeof edges / sizeof edges[0])] + below(source, 9) - 4;
    default: { /* every bit length alike */
        const unsigned length = 1 + below(source, 64);
        x = (next_random(source) | (ONE << 63)) >> (64 - length);
        break;
    }
    }
    return negate ? ~x + 1 : x;
}

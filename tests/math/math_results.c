/* Prints the table of math_results.h for the functions, sweeps and values
 * the program is built with (double_results.c, exponential_results.c or
 * float_results.c): the values, each sweep's checksum over POINTS
 * arguments, and each function's checksum over the special arguments.
 * The checksums need no floating-point library of their own: bits,
 * integer hashing and printf's exact %a. */
#include "math_results.h"

/* Arguments of each sweep: a few seconds in DOSBox without the coprocessor. */
#define POINTS 1024

static uint64_t bits_of(double x)
{
    const union {
        double x;
        uint64_t bits;
    } u = {x};
    return u.bits;
}

uint64_t next_random(uint64_t *state)
{
    uint64_t z = (*state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

int random_int(uint64_t *state, int low, int high)
{
    return low + (int)((uint32_t)next_random(state) % (uint32_t)(high - low + 1));
}

double random_bits(uint64_t *state, enum format format, int low, int high, int either_sign)
{
    const uint64_t r = next_random(state);
    const uint64_t exponent = (uint64_t)random_int(state, low, high);
    if (format == float_format) {
        const union {
            uint32_t bits;
            float x;
        } u = {(uint32_t)(either_sign ? r >> 63 << 31 : 0) | (uint32_t)exponent << 23 |
               ((uint32_t)r & 0x7fffffu)};
        return u.x;
    }
    const union {
        uint64_t bits;
        double x;
    } u = {(either_sign ? r >> 63 << 63 : 0) | exponent << 52 | (r & 0xfffffffffffffu)};
    return u.x;
}

double any_bits(uint64_t *s, int low, int high) { return random_bits(s, type_format, low, high, 1); }
double positive_bits(uint64_t *s, int low, int high) { return random_bits(s, type_format, low, high, 0); }

static int largest_finite(void)
{
    return type_format == float_format ? float_largest_finite : double_largest_finite;
}

void any_finite(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, subnormal, largest_finite());
    *y = any_bits(s, subnormal, largest_finite());
}
void any_positive(uint64_t *s, double *x, double *y)
{
    *x = positive_bits(s, subnormal, largest_finite());
    *y = 0;
}
void any_negative(uint64_t *s, double *x, double *y)
{
    *x = -positive_bits(s, subnormal, largest_finite());
    *y = 0;
}

double uniform(uint64_t *state, double low, double high)
{
    // A fraction in [0, 1) from 52 random bits: 1.fraction - 1.
    const union {
        uint64_t bits;
        double x;
    } u = {0x3ff0000000000000u | (next_random(state) >> 12)};
    return low + (high - low) * (u.x - 1);
}

double power_of_two(int n)
{
    const union {
        uint64_t bits;
        double x;
    } u = {(uint64_t)(1023 + n) << 52};
    return u.x;
}

int biased_exponent(double x) { return (int)(bits_of(x) >> 52 & 0x7ff); }

/* Zeros, infinities, NaNs, subnormals, the extremes, integers, halves and
 * their neighbours, multiples of pi/4, exp's thresholds, of double and of
 * float: every function of one argument at each, every one of two at each
 * pair (the float ones at each rounded to float). */
static const double specials[] = {0,
                                  -0.0,
                                  HUGE_VAL,
                                  -HUGE_VAL,
                                  NAN,
                                  -NAN,
                                  0x1p-1074,
                                  -0x1p-1074,
                                  0x1p-1022,
                                  -0x1p-1022,
                                  0x1.fffffffffffffp1023,
                                  -0x1.fffffffffffffp1023,
                                  1,
                                  -1,
                                  0.5,
                                  -0.5,
                                  1.5,
                                  -2.5,
                                  3,
                                  0x1.fffffffffffffp-2,
                                  0x1.0000000000001p0,
                                  0x1.fffffffffffffp-1,
                                  0x1p52 - 0.5,
                                  0x1p52 + 1,
                                  -0x1p53,
                                  M_PI_4,
                                  M_PI_2,
                                  M_PI,
                                  1e22,
                                  0x1p1023,
                                  709.782712893384,
                                  709.7827128933841,
                                  -708.3964185322641,
                                  -745.1332191019411,
                                  -745.1332191019412,
                                  1023.5,
                                  -1075.5,
                                  0x1.fffffep127,
                                  0x1p-126,
                                  0x1p-149,
                                  0x1.000002p0,
                                  0x1.62e42ep6,
                                  -0x1.9fe368p6};

#define SPECIALS (sizeof specials / sizeof specials[0])

/* scalbn's powers with each special: the ends of the ranges and beyond. */
static const double powers[] = {0,     1,     -1,    127,  -126,  -149,    -150,      1023,
                                -1022, -1074, -1075, 2098, -2098, 1 << 30, -(1 << 30)};

#define POWERS (sizeof powers / sizeof powers[0])

struct checksum {
    uint64_t hash;
    int errors;  // results that set errno
};

/* FNV-1a over 64-bit words, each product's high half folded into its low
 * one, which a float's zero low bits would leave unmixed. */
static void add_word(struct checksum *sum, uint64_t word)
{
    sum->hash = (sum->hash ^ word) * 0x100000001b3u;
    sum->hash ^= sum->hash >> 32;
}

static void add_result(struct checksum *sum, double result, int error)
{
    add_word(sum, bits_of(result));
    add_word(sum, (uint64_t)error);
    if (error)
        sum->errors++;
}

static void call(struct checksum *sum, const struct function *f, double x, double y)
{
    errno = 0;
    const double result = f->arguments == unary ? f->one(x) : f->two(x, y);
    add_result(sum, result, errno);
}

static void print_checksum(const char *name, const char *domain, int points, const struct checksum *sum)
{
    printf("%-9s %-16s %5d %016llx %4d\n", name, domain, points, (unsigned long long)sum->hash, sum->errors);
}

int main(void)
{
    printf("function  argument         value\n");
    print_type_values();

    printf("\nfunction  arguments       points checksum         errno\n");
    for (unsigned i = 0; i < type_sweep_count; i++) {
        struct checksum sum = {0xcbf29ce484222325u, 0};
        uint64_t state = i + 1;
        for (int n = 0; n < POINTS; n++) {
            double x, y;
            type_sweeps[i].draw(&state, &x, &y);
            call(&sum, type_sweeps[i].function, x, y);
        }
        print_checksum(type_sweeps[i].function->name, type_sweeps[i].domain, POINTS, &sum);
    }
    for (unsigned i = 0; i < type_function_count; i++) {
        const struct function *f = type_functions[i];
        struct checksum sum = {0xcbf29ce484222325u, 0};
        int points = 0;
        for (unsigned j = 0; j < SPECIALS; j++) {
            if (f->arguments == unary) {
                call(&sum, f, specials[j], 0);
                points++;
            }
            for (unsigned k = 0; f->arguments == binary && k < SPECIALS; k++, points++)
                call(&sum, f, specials[j], specials[k]);
            for (unsigned k = 0; f->arguments == power && k < POWERS; k++, points++)
                call(&sum, f, specials[j], powers[k]);
        }
        print_checksum(f->name, "specials", points, &sum);
    }
    return 0;
}

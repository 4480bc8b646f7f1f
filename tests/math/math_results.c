/* The math library's results as one table: some functions' values at a
 * typical argument, then for each sweep of a function in double or float (seeded random arguments across a
 * domain, or every special argument) a checksum of every result's bits and
 * errno.  Built for DOS it runs on the DOS math library; on the host on its
 * host build (the same sources for x86-64, MATH_RESULTS_HOST_NEWLIB), so
 * the one expected table says that the DOS builds compute what newlib
 * compiled for the host computes, bit for bit, with the coprocessor and
 * without.  The checksums need no floating-point library of their own:
 * bits, integer hashing and printf's exact %a. */
#include <stdint.h>

#ifdef MATH_RESULTS_HOST_NEWLIB
#include "newlib_names.h"
#include <platform/dos/errno.h>
#include <platform/dos/math.h>
#else
#include <platform/errno.h>
#include <platform/math.h>
#endif
#include <platform/runtime.h>

/* Arguments of each sweep: few enough for a 386 without a coprocessor. */
#define POINTS 256

static uint64_t bits_of(double x)
{
    union {
        double x;
        uint64_t bits;
    } u = {x};
    return u.bits;
}

static double from_bits(uint64_t bits)
{
    union {
        uint64_t bits;
        double x;
    } u = {bits};
    return u.x;
}

/* splitmix64: 64-bit shifts, xors and multiplications, no division. */
static uint64_t next_random(uint64_t *state)
{
    uint64_t z = (*state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

static int random_int(uint64_t *state, int low, int high)
{
    return low + (int)((uint32_t)next_random(state) % (uint32_t)(high - low + 1));
}

/* Biased exponents: 0 holds the subnormals, 2046 the largest doubles. */
enum { subnormal = 0, largest_finite = 2046, one = 1023 };

static double random_bits(uint64_t *state, int low, int high, int either_sign)
{
    const uint64_t r = next_random(state);
    const uint64_t negative = either_sign ? r >> 63 : 0;
    const uint64_t exponent = (uint64_t)random_int(state, low, high);
    return from_bits(negative << 63 | exponent << 52 | (r & 0xfffffffffffffu));
}

/* In [low, high): a fraction in [0, 1) from 52 random bits, scaled. */
static double uniform(uint64_t *state, double low, double high)
{
    const double fraction = from_bits(0x3ff0000000000000u | (next_random(state) >> 12)) - 1;
    return low + (high - low) * fraction;
}

static double power_of_two(int n) { return from_bits((uint64_t)(one + n) << 52); }

/* The same for float, the value held in a double. */
enum { float_largest_finite = 254, float_one = 127 };

static double random_float_bits(uint64_t *state, int low, int high, int either_sign)
{
    const uint32_t r = (uint32_t)next_random(state);
    const uint32_t negative = either_sign ? r >> 31 : 0;
    const uint32_t exponent = (uint32_t)random_int(state, low, high);
    const union {
        uint32_t bits;
        float x;
    } u = {negative << 31 | exponent << 23 | (r & 0x7fffffu)};
    return u.x;
}

typedef void draw_function(uint64_t *state, double *x, double *y);

static void any_finite(uint64_t *s, double *x, double *y)
{
    *x = random_bits(s, subnormal, largest_finite, 1);
    *y = random_bits(s, subnormal, largest_finite, 1);
}
static void any_positive(uint64_t *s, double *x, double *y)
{
    *x = random_bits(s, subnormal, largest_finite, 0);
    *y = 0;
}
static void any_negative(uint64_t *s, double *x, double *y)
{
    *x = -random_bits(s, subnormal, largest_finite, 0);
    *y = 0;
}
static void moderate(uint64_t *s, double *x, double *y)
{
    *x = random_bits(s, one - 30, one + 20, 1);
    *y = 0;
}
static void turns(uint64_t *s, double *x, double *y)
{
    *x = uniform(s, -10, 10);
    *y = 0;
}
static void around_integers(uint64_t *s, double *x, double *y)
{
    *x = random_bits(s, one - 4, one + 56, 1);
    *y = 0;
}
static void halves(uint64_t *s, double *x, double *y)
{
    *x = (int32_t)next_random(s) * 0.5;
    *y = 0;
}
static void exp_range(uint64_t *s, double *x, double *y)
{
    *x = uniform(s, -746, 710);
    *y = 0;
}
static void near_one(uint64_t *s, double *x, double *y)
{
    *x = uniform(s, 0.9, 1.1);
    *y = 0;
}
static void fmod_close(uint64_t *s, double *x, double *y)
{
    *y = random_bits(s, 1, largest_finite - 64, 1);
    *x = uniform(s, -1, 1) * power_of_two(random_int(s, 0, 64)) * *y;
}
static void atan2_close(uint64_t *s, double *y, double *x)
{
    *x = random_bits(s, 80, largest_finite - 80, 1);
    const int exponent = (int)(bits_of(*x) >> 52 & 0x7ff) + random_int(s, -70, 70);
    *y = random_bits(s, exponent, exponent, 1);
}
static void pow_moderate(uint64_t *s, double *x, double *y)
{
    *x = random_bits(s, one - 30, one + 30, 0);
    *y = uniform(s, -40, 40);
}
static void pow_near_one(uint64_t *s, double *x, double *y)
{
    *x = 1 + uniform(s, -0x1p-10, 0x1p-10);
    *y = uniform(s, -0x1p20, 0x1p20);
}
static void pow_negative_integer(uint64_t *s, double *x, double *y)
{
    *x = -random_bits(s, one - 20, one + 20, 0);
    *y = random_int(s, -60, 60);
}
static void scalbn_any(uint64_t *s, double *x, double *y)
{
    *x = random_bits(s, subnormal, largest_finite, 1);
    *y = random_int(s, -2200, 2200);
}

static void any_finite_float(uint64_t *s, double *x, double *y)
{
    *x = random_float_bits(s, subnormal, float_largest_finite, 1);
    *y = random_float_bits(s, subnormal, float_largest_finite, 1);
}
static void any_positive_float(uint64_t *s, double *x, double *y)
{
    *x = random_float_bits(s, subnormal, float_largest_finite, 0);
    *y = 0;
}
static void moderate_float(uint64_t *s, double *x, double *y)
{
    *x = random_float_bits(s, float_one - 30, float_one + 20, 1);
    *y = 0;
}
static void turns_float(uint64_t *s, double *x, double *y)
{
    *x = (float)uniform(s, -10, 10);
    *y = 0;
}
static void around_integers_float(uint64_t *s, double *x, double *y)
{
    *x = random_float_bits(s, float_one - 4, float_one + 27, 1);
    *y = 0;
}
static void expf_range(uint64_t *s, double *x, double *y)
{
    *x = (float)uniform(s, -105, 90);
    *y = 0;
}
static void powf_moderate(uint64_t *s, double *x, double *y)
{
    *x = random_float_bits(s, float_one - 10, float_one + 10, 0);
    *y = (float)uniform(s, -12, 12);
}
static void scalbnf_any(uint64_t *s, double *x, double *y)
{
    *x = random_float_bits(s, subnormal, float_largest_finite, 1);
    *y = random_int(s, -600, 600);
}

/* scalbn's power arrives as a double: always an int's value. */
static double scalbn_of(double x, double n) { return scalbn(x, (int)n); }

/* The float functions with their arguments and results in doubles, which
 * hold every float exactly. */
#define FLOAT_OF_ONE(f)                                                                                      \
    static double f##_of(double x) { return f((float)x); }
#define FLOAT_OF_TWO(f)                                                                                      \
    static double f##_of(double x, double y) { return f((float)x, (float)y); }
FLOAT_OF_ONE(sqrtf)
FLOAT_OF_ONE(sinf)
FLOAT_OF_ONE(cosf)
FLOAT_OF_ONE(tanf)
FLOAT_OF_ONE(atanf)
FLOAT_OF_TWO(atan2f)
FLOAT_OF_ONE(expf)
FLOAT_OF_ONE(logf)
FLOAT_OF_TWO(powf)
FLOAT_OF_ONE(floorf)
FLOAT_OF_ONE(ceilf)
FLOAT_OF_ONE(fabsf)
FLOAT_OF_TWO(fmodf)
FLOAT_OF_TWO(copysignf)
static double scalbnf_of(double x, double n) { return scalbnf((float)x, (int)n); }

enum { unary, binary, power };

static const struct function {
    const char *name;
    int arguments;
    double (*one)(double);
    double (*two)(double, double);
} sqrt_ = {"sqrt", unary, sqrt, 0}, sin_ = {"sin", unary, sin, 0}, cos_ = {"cos", unary, cos, 0},
  tan_ = {"tan", unary, tan, 0}, atan_ = {"atan", unary, atan, 0}, atan2_ = {"atan2", binary, 0, atan2},
  exp_ = {"exp", unary, exp, 0}, log_ = {"log", unary, log, 0}, pow_ = {"pow", binary, 0, pow},
  floor_ = {"floor", unary, floor, 0}, ceil_ = {"ceil", unary, ceil, 0}, fabs_ = {"fabs", unary, fabs, 0},
  fmod_ = {"fmod", binary, 0, fmod}, copysign_ = {"copysign", binary, 0, copysign},
  scalbn_ = {"scalbn", power, 0, scalbn_of}, sqrtf_ = {"sqrtf", unary, sqrtf_of, 0},
  sinf_ = {"sinf", unary, sinf_of, 0}, cosf_ = {"cosf", unary, cosf_of, 0},
  tanf_ = {"tanf", unary, tanf_of, 0}, atanf_ = {"atanf", unary, atanf_of, 0},
  atan2f_ = {"atan2f", binary, 0, atan2f_of}, expf_ = {"expf", unary, expf_of, 0},
  logf_ = {"logf", unary, logf_of, 0}, powf_ = {"powf", binary, 0, powf_of},
  floorf_ = {"floorf", unary, floorf_of, 0}, ceilf_ = {"ceilf", unary, ceilf_of, 0},
  fabsf_ = {"fabsf", unary, fabsf_of, 0}, fmodf_ = {"fmodf", binary, 0, fmodf_of},
  copysignf_ = {"copysignf", binary, 0, copysignf_of}, scalbnf_ = {"scalbnf", power, 0, scalbnf_of};

static const struct function *const all_functions[] = {
    &sqrt_,   &sin_,  &cos_,  &tan_,      &atan_,   &atan2_, &exp_,   &log_,   &pow_,       &floor_,
    &ceil_,   &fabs_, &fmod_, &copysign_, &scalbn_, &sqrtf_, &sinf_,  &cosf_,  &tanf_,      &atanf_,
    &atan2f_, &expf_, &logf_, &powf_,     &floorf_, &ceilf_, &fabsf_, &fmodf_, &copysignf_, &scalbnf_};

static const struct sweep {
    const struct function *function;
    const char *domain;
    draw_function *draw;
} sweeps[] = {
    {&sqrt_, "positive", any_positive},
    {&sqrt_, "negative", any_negative},
    {&sin_, "any", any_finite},
    {&sin_, "2^-30..2^20", moderate},
    {&sin_, "-10..10", turns},
    {&cos_, "any", any_finite},
    {&cos_, "-10..10", turns},
    {&tan_, "any", any_finite},
    {&tan_, "-10..10", turns},
    {&atan_, "any", any_finite},
    {&atan2_, "any", any_finite},
    {&atan2_, "y/x near 1", atan2_close},
    {&exp_, "-746..710", exp_range},
    {&log_, "positive", any_positive},
    {&log_, "0.9..1.1", near_one},
    {&pow_, "x 2^-30..2^30", pow_moderate},
    {&pow_, "x near 1", pow_near_one},
    {&pow_, "x negative", pow_negative_integer},
    {&pow_, "any", any_finite},
    {&floor_, "around integers", around_integers},
    {&floor_, "halves", halves},
    {&ceil_, "around integers", around_integers},
    {&ceil_, "halves", halves},
    {&fabs_, "any", any_finite},
    {&fmod_, "any", any_finite},
    {&fmod_, "x/y up to 2^64", fmod_close},
    {&copysign_, "any", any_finite},
    {&scalbn_, "any", scalbn_any},
    {&sqrtf_, "positive", any_positive_float},
    {&sinf_, "any", any_finite_float},
    {&sinf_, "2^-30..2^20", moderate_float},
    {&sinf_, "-10..10", turns_float},
    {&cosf_, "any", any_finite_float},
    {&cosf_, "-10..10", turns_float},
    {&tanf_, "any", any_finite_float},
    {&tanf_, "-10..10", turns_float},
    {&atanf_, "any", any_finite_float},
    {&atan2f_, "any", any_finite_float},
    {&expf_, "-105..90", expf_range},
    {&logf_, "positive", any_positive_float},
    {&powf_, "x 2^-10..2^10", powf_moderate},
    {&powf_, "any", any_finite_float},
    {&floorf_, "around integers", around_integers_float},
    {&ceilf_, "around integers", around_integers_float},
    {&fabsf_, "any", any_finite_float},
    {&fmodf_, "any", any_finite_float},
    {&copysignf_, "any", any_finite_float},
    {&scalbnf_, "any", scalbnf_any},
};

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

/* scalbn's powers with each special: the ends of the range and beyond. */
static const double powers[] = {0, 1, -1, 1023, -1022, -1074, -1075, 2098, -2098, 1 << 30, -(1 << 30)};

#define POWERS (sizeof powers / sizeof powers[0])

struct checksum {
    uint64_t hash;
    int errors;  // results that set errno
};

/* FNV-1a over 64-bit words. */
static void add_result(struct checksum *sum, double result, int error)
{
    sum->hash = (sum->hash ^ bits_of(result)) * 0x100000001b3u;
    sum->hash = (sum->hash ^ (uint64_t)error) * 0x100000001b3u;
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
    printf("sqrt      2                %a\n", sqrt(2));
    printf("sin       1                %a\n", sin(1));
    printf("cos       1                %a\n", cos(1));
    printf("tan       1                %a\n", tan(1));
    printf("sin       1e22             %a\n", sin(1e22));
    printf("atan      1                %a\n", atan(1));
    printf("atan2     1, -1            %a\n", atan2(1, -1));
    printf("exp       1                %a\n", exp(1));
    printf("log       10               %a\n", log(10));
    printf("pow       2, 0.5           %a\n", pow(2, 0.5));
    printf("floor     -2.5             %a\n", floor(-2.5));
    printf("ceil      -2.5             %a\n", ceil(-2.5));
    printf("fabs      -3               %a\n", fabs(-3));
    printf("fmod      10, 3            %a\n", fmod(10, 3));
    printf("scalbn    1, -1074         %a\n", scalbn(1, -1074));
    printf("sinf      1                %a\n", sinf(1));
    printf("tanf      1                %a\n", tanf(1));
    printf("powf      2, 0.5           %a\n", powf(2, 0.5f));
    errno = 0;
    const double root = sqrt(-1);
    printf("sqrt      -1               %a, errno %s\n", root,
           errno == EDOM         ? "EDOM"
               : errno == ERANGE ? "ERANGE"
                                 : "other");

    printf("\nfunction  arguments       points checksum         errno\n");
    for (unsigned i = 0; i < sizeof sweeps / sizeof sweeps[0]; i++) {
        struct checksum sum = {0xcbf29ce484222325u, 0};
        uint64_t state = i + 1;
        for (int n = 0; n < POINTS; n++) {
            double x, y;
            sweeps[i].draw(&state, &x, &y);
            call(&sum, sweeps[i].function, x, y);
        }
        print_checksum(sweeps[i].function->name, sweeps[i].domain, POINTS, &sum);
    }
    for (unsigned i = 0; i < sizeof all_functions / sizeof all_functions[0]; i++) {
        const struct function *f = all_functions[i];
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

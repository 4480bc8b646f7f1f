/* The double functions but exp, log and pow (exponential_results.c) for
 * math_results.c's table: their sweeps (every finite double, the moderate
 * arguments of a game, the ranges where each function's special paths lie)
 * and a few values. */
#include "math_results.h"

/* Supplies the double side of the results table: the functions under test, the sweeps that pair
   each with a generator of arguments, and a few fixed values to print. A generator advances the
   random state behind s and fills both arguments, setting the second to 0 where the function takes
   only one. Both tables point at the same function records, so a new function needs a record, an
   entry and a sweep. */
const enum format type_format = double_format;
enum { largest_finite = double_largest_finite, one = double_one };

static void moderate(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, one - 30, one + 20);
    *y = 0;
}
static void turns(uint64_t *s, double *x, double *y)
{
    *x = uniform(s, -10, 10);
    *y = 0;
}
/* From 2^52 up a double has no fraction bits, so one + 56 reaches values that floor and ceil must
   return unchanged. */
static void around_integers(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, one - 4, one + 56);
    *y = 0;
}
static void halves(uint64_t *s, double *x, double *y)
{
    *x = (int32_t)next_random(s) * 0.5;
    *y = 0;
}
/* y comes first because x is scaled from it; its exponent stops 64 below the largest so that x, up
   to 2^64 times y, stays finite. */
static void fmod_close(uint64_t *s, double *x, double *y)
{
    *y = any_bits(s, 1, largest_finite - 64);
    *x = uniform(s, -1, 1) * power_of_two(random_int(s, 0, 64)) * *y;
}
/* Takes y before x, as atan2 does. The margin of 80 on x's exponent leaves y's, up to 70 away, at
   least 10 inside either end. */
static void atan2_close(uint64_t *s, double *y, double *x)
{
    *x = any_bits(s, 80, largest_finite - 80);
    const int exponent = biased_exponent(*x) + random_int(s, -70, 70);
    *y = any_bits(s, exponent, exponent);
}
/* 2200 exceeds the span of exponents from the smallest subnormal to the largest double, about
   2,100, so any nonzero value can be pushed to overflow or to zero. */
static void scalbn_any(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, subnormal, largest_finite);
    *y = random_int(s, -2200, 2200);
}

static double scalbn_of(double x, double n) { return scalbn(x, (int)n); }

static const struct function sqrt_ = {"sqrt", unary, sqrt, 0}, sin_ = {"sin", unary, sin, 0},
                             cos_ = {"cos", unary, cos, 0}, tan_ = {"tan", unary, tan, 0},
                             atan_ = {"atan", unary, atan, 0}, atan2_ = {"atan2", binary, 0, atan2},
                             floor_ = {"floor", unary, floor, 0}, ceil_ = {"ceil", unary, ceil, 0},
                             fabs_ = {"fabs", unary, fabs, 0}, fmod_ = {"fmod", binary, 0, fmod},
                             copysign_ = {"copysign", binary, 0, copysign},
                             scalbn_ = {"scalbn", power, 0, scalbn_of};

const struct function *const type_functions[] = {&sqrt_,  &sin_,  &cos_,  &tan_,  &atan_,     &atan2_,
                                                 &floor_, &ceil_, &fabs_, &fmod_, &copysign_, &scalbn_};
const unsigned type_function_count = sizeof type_functions / sizeof type_functions[0];

const struct sweep type_sweeps[] = {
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
    {&floor_, "around integers", around_integers},
    {&floor_, "halves", halves},
    {&ceil_, "around integers", around_integers},
    {&ceil_, "halves", halves},
    {&fabs_, "any", any_finite},
    {&fmod_, "any", any_finite},
    {&fmod_, "x/y up to 2^64", fmod_close},
    {&copysign_, "any", any_finite},
    {&scalbn_, "any", scalbn_any},
};
const unsigned type_sweep_count = sizeof type_sweeps / sizeof type_sweeps[0];

void print_type_values(void)
{
    /* %a prints the value exactly, in hexadecimal, so a difference in the last place shows. */
    printf("sqrt      2                %a\n", sqrt(2));
    printf("sin       1                %a\n", sin(1));
    printf("cos       1                %a\n", cos(1));
    printf("tan       1                %a\n", tan(1));
    printf("sin       1e22             %a\n", sin(1e22));
    printf("atan      1                %a\n", atan(1));
    printf("atan2     1, -1            %a\n", atan2(1, -1));
    printf("floor     -2.5             %a\n", floor(-2.5));
    printf("ceil      -2.5             %a\n", ceil(-2.5));
    printf("fabs      -3               %a\n", fabs(-3));
    printf("fmod      10, 3            %a\n", fmod(10, 3));
    printf("scalbn    1, -1074         %a\n", scalbn(1, -1074));
    errno = 0;
    /* Taken before the printf: C does not fix the order in which arguments are evaluated, so errno
       could be read before sqrt had set it. */
    const double root = sqrt(-1);
    printf("sqrt      -1               %a, errno %s\n", root, errno == EDOM ? "EDOM" : "not EDOM");
}

/* The float functions for math_results.c's table, each with its arguments
 * and result in doubles: their sweeps (every finite float, the moderate
 * arguments of a game, the ranges where each function's special paths
 * lie) and a few values. */
#include "math_results.h"

const enum format type_format = float_format;
enum { largest_finite = float_largest_finite, one = float_one };

static void moderate(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, one - 30, one + 20);
    *y = 0;
}
// The cast rounds to float here, so the double handed on already holds a float exactly and the
// wrapper's own cast changes nothing.
static void turns(uint64_t *s, double *x, double *y)
{
    *x = (float)uniform(s, -10, 10);
    *y = 0;
}
// Magnitudes run from 2^-4 to just under 2^28. Floats from 2^23 up have no fraction bits, so the
// draw mixes pure fractions, numbers with both parts and values that are already integers.
static void around_integers(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, one - 4, one + 27);
    *y = 0;
}
static void halves(uint64_t *s, double *x, double *y)
{
    *x = ((int32_t)(uint32_t)next_random(s) >> 7) * 0.5;  // within float's 24 bits
    *y = 0;
}
// Float's limits are narrower than double's: expf overflows above about 88.72 and reaches zero
// below about -103.97, so both ends are crossed.
static void exp_range(uint64_t *s, double *x, double *y)
{
    *x = (float)uniform(s, -105, 90);
    *y = 0;
}
static void near_one(uint64_t *s, double *x, double *y)
{
    *x = (float)uniform(s, 0.9, 1.1);
    *y = 0;
}
// y comes first because x is a multiple of it, with a quotient of magnitude up to 2^64. Starting
// at exponent 1 keeps y from being zero. The upper bound, 254 - 64 = 190, keeps y below 2^64, so x
// stays below 2^128 and cannot round to infinity.
static void fmod_close(uint64_t *s, double *x, double *y)
{
    *y = any_bits(s, 1, largest_finite - 64);
    *x = (float)(uniform(s, -1, 1) * power_of_two(random_int(s, 0, 64)) * *y);
}
// x reaches just under 2^11, so y near 12 can give almost 2^132, beyond float's range, and y near
// -12 can give a subnormal.
static void pow_moderate(uint64_t *s, double *x, double *y)
{
    *x = positive_bits(s, one - 10, one + 10);
    *y = (float)uniform(s, -12, 12);
}
static void pow_negative_integer(uint64_t *s, double *x, double *y)
{
    *x = -positive_bits(s, one - 5, one + 5);
    *y = random_int(s, -30, 30);
}
// Finite floats span 2^-149 to just under 2^128, so a shift of 600 either way takes any nonzero
// one to infinity or zero, while small shifts stay in range or end among the subnormals.
static void scalbn_any(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, subnormal, largest_finite);
    *y = random_int(s, -600, 600);
}

// Gives a float function the double signature that struct function needs. The argument is rounded
// to float and the result widens exactly, so its bits still tell every float apart. Among the
// specials, 0x1p-1074 rounds to 0 and the largest double to infinity.
#define FLOAT_OF_ONE(f)                                                                                      \
    static double f##_of(double x) { return f((float)x); }
#define FLOAT_OF_TWO(f)                                                                                      \
    static double f##_of(double x, double y) { return f((float)x, (float)y); }
// Each use defines a wrapper named after the function, here sqrtf_of, for the table below. scalbnf
// is written out by hand because its second argument is an int.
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

// The kind decides which pointer is called: one for unary, two for binary and power, so the unused
// one can be null. scalbnf must be power: its specials are then paired with the list of integer
// powers, where a NaN or 1e22 as the second argument would not convert to int.
static const struct function sqrtf_ = {"sqrtf", unary, sqrtf_of, 0}, sinf_ = {"sinf", unary, sinf_of, 0},
                             cosf_ = {"cosf", unary, cosf_of, 0}, tanf_ = {"tanf", unary, tanf_of, 0},
                             atanf_ = {"atanf", unary, atanf_of, 0},
                             atan2f_ = {"atan2f", binary, 0, atan2f_of}, expf_ = {"expf", unary, expf_of, 0},
                             logf_ = {"logf", unary, logf_of, 0}, powf_ = {"powf", binary, 0, powf_of},
                             floorf_ = {"floorf", unary, floorf_of, 0},
                             ceilf_ = {"ceilf", unary, ceilf_of, 0}, fabsf_ = {"fabsf", unary, fabsf_of, 0},
                             fmodf_ = {"fmodf", binary, 0, fmodf_of},
                             copysignf_ = {"copysignf", binary, 0, copysignf_of},
                             scalbnf_ = {"scalbnf", power, 0, scalbnf_of};

const struct function *const type_functions[] = {&sqrtf_,  &sinf_,  &cosf_,  &tanf_,      &atanf_,
                                                 &atan2f_, &expf_,  &logf_,  &powf_,      &floorf_,
                                                 &ceilf_,  &fabsf_, &fmodf_, &copysignf_, &scalbnf_};
// Counted here because the header declares the array without a size, so sizeof works only where
// the initializer is visible.
const unsigned type_function_count = sizeof type_functions / sizeof type_functions[0];

// An entry's position is part of its result, as main seeds the generator with the index plus one.
// Adding at the end leaves the earlier checksums alone.
const struct sweep type_sweeps[] = {
    {&sqrtf_, "positive", any_positive},
    {&sqrtf_, "negative", any_negative},
    {&sinf_, "any", any_finite},
    {&sinf_, "2^-30..2^20", moderate},
    {&sinf_, "-10..10", turns},
    {&cosf_, "any", any_finite},
    {&cosf_, "-10..10", turns},
    {&tanf_, "any", any_finite},
    {&tanf_, "-10..10", turns},
    {&atanf_, "any", any_finite},
    {&atan2f_, "any", any_finite},
    {&expf_, "-105..90", exp_range},
    {&logf_, "positive", any_positive},
    {&logf_, "0.9..1.1", near_one},
    {&powf_, "x 2^-10..2^10", pow_moderate},
    {&powf_, "x negative", pow_negative_integer},
    {&powf_, "any", any_finite},
    {&floorf_, "around integers", around_integers},
    {&floorf_, "halves", halves},
    {&ceilf_, "around integers", around_integers},
    {&ceilf_, "halves", halves},
    {&fabsf_, "any", any_finite},
    {&fmodf_, "any", any_finite},
    {&fmodf_, "x/y up to 2^64", fmod_close},
    {&copysignf_, "any", any_finite},
    {&scalbnf_, "any", scalbn_any},
};
const unsigned type_sweep_count = sizeof type_sweeps / sizeof type_sweeps[0];

void print_type_values(void)
{
    printf("sqrtf     2                %a\n", sqrtf(2));
    printf("sinf      1                %a\n", sinf(1));
    printf("cosf      1                %a\n", cosf(1));
    printf("tanf      1                %a\n", tanf(1));
    printf("atan2f    1, -1            %a\n", atan2f(1, -1));
    printf("expf      1                %a\n", expf(1));
    printf("logf      10               %a\n", logf(10));
    printf("powf      2, 0.5           %a\n", powf(2, 0.5f));
    printf("floorf    -2.5             %a\n", floorf(-2.5f));
    printf("fmodf     10, 3            %a\n", fmodf(10, 3));
    printf("scalbnf   1, -149          %a\n", scalbnf(1, -149));
    errno = 0;
    // The call is finished before errno is read, as printf's arguments may be evaluated in any
    // order.
    const float root = sqrtf(-1);
    printf("sqrtf     -1               %a, errno %s\n", root, errno == EDOM ? "EDOM" : "not EDOM");
}

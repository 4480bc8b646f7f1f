/* exp, log and pow for math_results.c's table (the other double functions
 * are double_results.c's): their sweeps (every finite double, the ranges
 * where each function's special paths lie: underflow and overflow, near 1,
 * negative bases) and a few values. */
#include "math_results.h"

/* The shared draws in math_results.c read this to choose the bit layout, so it has to agree with
   the biased exponents below and with functions that take doubles. */
const enum format type_format = double_format;
enum { largest_finite = double_largest_finite, one = double_one };

/* Both ends lie past exp's limits: it overflows above about 709.78 and rounds to zero below about
   -745.13, so the sweep meets errno results too. */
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
static void pow_moderate(uint64_t *s, double *x, double *y)
{
    *x = positive_bits(s, one - 30, one + 30);
    *y = uniform(s, -40, 40);
}
/* The largest exponent, 2^20 times about 2^-10, is about 1024, past exp's limit of 709.78, so the
   corners overflow or underflow although x stays close to 1. */
static void pow_near_one(uint64_t *s, double *x, double *y)
{
    *x = 1 + uniform(s, -0x1p-10, 0x1p-10);
    *y = uniform(s, -0x1p20, 0x1p20);
}
/* An integer y keeps the result real; a fractional one would give NaN for a finite negative base.
   Odd y makes the result negative. */
static void pow_negative_integer(uint64_t *s, double *x, double *y)
{
    *x = -positive_bits(s, one - 20, one + 20);
    *y = random_int(s, -60, 60);
}

static const struct function exp_ = {"exp", unary, exp, 0}, log_ = {"log", unary, log, 0},
                             pow_ = {"pow", binary, 0, pow};

const struct function *const type_functions[] = {&exp_, &log_, &pow_};
const unsigned type_function_count = sizeof type_functions / sizeof type_functions[0];

/* main seeds each sweep with its index plus one, so inserting or moving an entry changes the
   checksums of those it shifts. */
const struct sweep type_sweeps[] = {
    {&exp_, "-746..710", exp_range},   {&exp_, "any", any_finite},
    {&log_, "positive", any_positive}, {&log_, "any", any_finite},
    {&log_, "0.9..1.1", near_one},     {&pow_, "x 2^-30..2^30", pow_moderate},
    {&pow_, "x near 1", pow_near_one}, {&pow_, "x negative", pow_negative_integer},
    {&pow_, "any", any_finite},
};
const unsigned type_sweep_count = sizeof type_sweeps / sizeof type_sweeps[0];

void print_type_values(void)
{
    printf("exp       1                %a\n", exp(1));
    printf("exp       -1000            %a\n", exp(-1000));
    printf("log       10               %a\n", log(10));
    printf("pow       2, 0.5           %a\n", pow(2, 0.5));
    printf("pow       -2, 3            %a\n", pow(-2, 3));
    errno = 0;
    /* Kept in a variable so that log has run before errno is read: the order in which printf's
       arguments are evaluated is unspecified. */
    const double pole = log(0);
    printf("log       0                %a, errno %s\n", pole, errno == ERANGE ? "ERANGE" : "not ERANGE");
}

/* cbrt, exp2, expm1, the logarithms and hypot for math_results.c's table
 * (c11_results.h): from underflow to overflow, near 1 and near 0. */
#include "c11_results.h"

/* any_bits, positive_bits and the any_ draws in math_results.c read this to choose the width of
   the exponent and fraction they fill. */
const enum format type_format = REAL_FORMAT;

/* Half of largest_finite is the exponent of the largest finite power of two: 2046 / 2 = 1023 for
   double. The upper end, 1025, is thus past overflow, and the lower end passes the smallest
   subnormal. */
RANGE(exp2_range, -(largest_finite / 2 + digits + 2), largest_finite / 2 + 2)
RANGE(expm1_range, -60, EXP_LIMIT + 1)
RANGE(near_one, 0.9, 1.1)
RANGE(log1p_range, -1, 1)

static void small(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, subnormal, one);
    *y = 0;
}
/* x comes first because y's exponent is taken relative to it. For double, the margin of digits + 8
   at both ends of x's range keeps y normal and finite: the lowest exponent y can get is 4. */
static void close_pair(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, digits + 8, largest_finite - digits - 8);
    /* The same low and high pin the exponent, so any_bits varies only the sign and the fraction. */
    const int exponent = biased_exponent(*x) + random_int(s, -digits - 4, 4);
    *y = any_bits(s, exponent, exponent);
}

ONE(cbrt)
ONE(exp2)
ONE(expm1)
ONE(log10)
ONE(log2)
ONE(log1p)
ONE(logb)
TWO(hypot)
static double ilogb_of(double x) { return F(ilogb)((real)x); }
/* Written out because ilogb returns an int; a double holds it exactly, so it is hashed like the
   other results. The last field is 0 since a unary function is called through one. */
static const struct function ilogb_ = {NAME(ilogb), unary, ilogb_of, 0};

const struct function *const type_functions[] = {&cbrt_,  &exp2_, &expm1_, &log10_, &log2_,
                                                 &log1p_, &logb_, &ilogb_, &hypot_};
const unsigned type_function_count = COUNT(type_functions);

/* main seeds each sweep with its index + 1, so inserting or reordering rows changes the arguments,
   and so the checksums, of the rows that move. */
const struct sweep type_sweeps[] = {
    {&cbrt_, "any", any_finite},
    {&exp2_, "to overflow", exp2_range},
    {&expm1_, "-60..overflow", expm1_range},
    {&expm1_, "|x| below 1", small},
    {&log10_, "positive", any_positive},
    {&log10_, "0.9..1.1", near_one},
    {&log2_, "positive", any_positive},
    {&log2_, "0.9..1.1", near_one},
    {&log1p_, "-1..1", log1p_range},
    {&log1p_, "|x| below 1", small},
    {&logb_, "any", any_finite},
    {&ilogb_, "any", any_finite},
    {&hypot_, "any", any_finite},
    {&hypot_, "close", close_pair},
};
const unsigned type_sweep_count = COUNT(type_sweeps);

/* log10(0) is called in a statement of its own, after errno is cleared: within printf's arguments
   errno could be read before the call, as their order of evaluation is unspecified. */
void print_type_values(void)
{
    printf("%-9s 27               %a\n", NAME(cbrt), cbrt_of(27));
    printf("%-9s 0.5              %a\n", NAME(exp2), exp2_of(0.5));
    printf("%-9s 1e-10            %a\n", NAME(expm1), expm1_of(1e-10));
    printf("%-9s 1000             %a\n", NAME(log10), log10_of(1000));
    printf("%-9s 3, 4             %a\n", NAME(hypot), hypot_of(3, 4));
    errno = 0;
    const double pole = log10_of(0);
    printf("%-9s 0                %a, errno %s\n", NAME(log10), pole,
           errno == ERANGE ? "ERANGE" : "not ERANGE");
}

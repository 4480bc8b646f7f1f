/* asin, acos and the hyperbolic functions for math_results.c's table
 * (c11_results.h): inside and outside their domains, to overflow; and in
 * float sincosf, a computation of its own (Arm's), where sincos is sin and
 * cos (which the double table has). */
#define _GNU_SOURCE /* sincosf */
#include "c11_results.h"

/* Puts asin, acos and the hyperbolic functions and their inverses in tables, with random sweeps
   inside their domains and, for several, over any finite argument. The float build adds sincosf,
   entered as two functions because a table entry returns a single result. print_type_values prints
   fixed samples and checks the errno of a pole. */
const enum format type_format = REAL_FORMAT;

/* sinh and cosh are near exp(x)/2, so they overflow about 0.7 later than exp; the 5 added to
   EXP_LIMIT takes the draws past that point, to 94 in float and 715 in double. */
RANGE(unit, -1, 1)
RANGE(to_overflow, -EXP_LIMIT - 5, EXP_LIMIT + 5)
RANGE(tanh_range, -25, 25)
RANGE(above_one, 1, 4)

ONE(asin)
ONE(acos)
ONE(sinh)
ONE(cosh)
ONE(tanh)
ONE(asinh)
ONE(acosh)
ONE(atanh)
#ifdef RESULTS_FLOAT
static double sincosf_sine(double x)
{
    /* sincosf always writes both results, so the unwanted one needs a place too. */
    float sine, cosine;
    sincosf((float)x, &sine, &cosine);
    return sine;
}
static double sincosf_cosine(double x)
{
    float sine, cosine;
    sincosf((float)x, &sine, &cosine);
    return cosine;
}
static const struct function sincosf_sine_ = {"sincosf.s", unary, sincosf_sine, 0},
                             sincosf_cosine_ = {"sincosf.c", unary, sincosf_cosine, 0};
/* A little over one and a half turns each way, as a full turn is about 6.28. */
RANGE(turns, -10, 10)
#endif

const struct function *const type_functions[] = {
    &asin_,         &acos_,           &sinh_, &cosh_, &tanh_, &asinh_, &acosh_, &atanh_,
#ifdef RESULTS_FLOAT
    &sincosf_sine_, &sincosf_cosine_,
#endif
};
const unsigned type_function_count = COUNT(type_functions);

const struct sweep type_sweeps[] = {
    {&asin_, "-1..1", unit},
    {&asin_, "any", any_finite},
    {&acos_, "-1..1", unit},
    {&sinh_, "to overflow", to_overflow},
    {&cosh_, "to overflow", to_overflow},
    {&tanh_, "-25..25", tanh_range},
    {&tanh_, "any", any_finite},
    {&asinh_, "any", any_finite},
    {&acosh_, "1..4", above_one},
    {&acosh_, "any", any_finite},
    {&atanh_, "-1..1", unit},
    {&atanh_, "any", any_finite},
#ifdef RESULTS_FLOAT
    {&sincosf_sine_, "any", any_finite},
    {&sincosf_sine_, "-10..10", turns},
    {&sincosf_cosine_, "any", any_finite},
    {&sincosf_cosine_, "-10..10", turns},
#endif
};
const unsigned type_sweep_count = COUNT(type_sweeps);

void print_type_values(void)
{
    printf("%-9s 0.5              %a\n", NAME(asin), asin_of(0.5));
    printf("%-9s 0.5              %a\n", NAME(acos), acos_of(0.5));
    printf("%-9s 1                %a\n", NAME(sinh), sinh_of(1));
    printf("%-9s 1                %a\n", NAME(tanh), tanh_of(1));
    printf("%-9s 2                %a\n", NAME(acosh), acosh_of(2));
    /* Cleared first so that ERANGE can only come from the atanh call, which is kept out of
       printf's arguments because their order of evaluation is not fixed. */
    errno = 0;
    const double pole = atanh_of(1);
    printf("%-9s 1                %a, errno %s\n", NAME(atanh), pole,
           errno == ERANGE ? "ERANGE" : "not ERANGE");
}

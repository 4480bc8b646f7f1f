/* erf, erfc, lgamma (with signgam) and tgamma for math_results.c's table
 * (c11_results.h): their moderate arguments, tails, poles and the
 * negative arguments between them. */
#include "c11_results.h"

/* Puts the error and gamma functions in tables, in double or float as the build chooses. A sweep
   pairs a function with a label and a draw that picks its random arguments, and print_type_values
   shows a few fixed results, through the same wrappers the tables hold. */
const enum format type_format = REAL_FORMAT;

RANGE(erf_range, -6, 6)
RANGE(erfc_tail, 1, ERFC_LIMIT)
RANGE(gamma_range, -180, 180)
RANGE(lgamma_negative, -170, 0)

ONE(erf)
ONE(erfc)
ONE(lgamma)
ONE(tgamma)
/* signgam after lgamma, as a result. */
static double sign_of(double x)
{
    /* Called for its side effect: lgamma leaves the sign of gamma(x) in the global signgam, so the
       read must come after it. At x = -0.5 gamma is negative and the result is -1. */
    F(lgamma)((real)x);
    return signgam;
}
static const struct function signgam_ = {"signgam", unary, sign_of, 0};

const struct function *const type_functions[] = {&erf_, &erfc_, &lgamma_, &signgam_, &tgamma_};
const unsigned type_function_count = COUNT(type_functions);

const struct sweep type_sweeps[] = {
    {&erf_, "-6..6", erf_range},
    {&erf_, "any", any_finite},
    {&erfc_, "-6..6", erf_range},
    {&erfc_, "tail", erfc_tail},
    {&lgamma_, "-180..180", gamma_range},
    {&lgamma_, "positive", any_positive},
    {&lgamma_, "-170..0", lgamma_negative},
    {&signgam_, "-170..0", lgamma_negative},
    {&tgamma_, "-180..180", gamma_range},
};
const unsigned type_sweep_count = COUNT(type_sweeps);

void print_type_values(void)
{
    printf("%-9s 0.5              %a\n", NAME(erf), erf_of(0.5));
    printf("%-9s 3                %a\n", NAME(erfc), erfc_of(3));
    printf("%-9s 10               %a\n", NAME(lgamma), lgamma_of(10));
    printf("%-9s 5                %a\n", NAME(tgamma), tgamma_of(5));
    /* Library calls never set errno back to 0, so an EDOM left by an earlier call would pass for
       this one's. */
    errno = 0;
    const double pole = tgamma_of(-1);
    printf("%-9s -1               %a, errno %s\n", NAME(tgamma), pole, errno == EDOM ? "EDOM" : "not EDOM");
}

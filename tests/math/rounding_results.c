/* The rounding functions, the exact ones (frexp, modf, ldexp, scalbln,
 * fmin, fmax, fdim, the remainders, nextafter, nexttoward) and fma for
 * math_results.c's table (c11_results.h).  Those with more than one result
 * have an entry for each; lround and lrint only within 2^31, where the DOS
 * builds' long and the host's agree; nexttoward toward the long double
 * infinities (or 0 when y is x), the constants the DOS builds can make
 * without long double arithmetic. */
#include "c11_results.h"

const enum format type_format = REAL_FORMAT;

/* The exponents run from a few powers of two below 1 to a little past 2^digits, so x goes from
   pure fractions to values with no fraction bits left. y is 0 because the functions swept with
   this take one argument. */
static void around_integers(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, one - 4, one + digits + 3);
    *y = 0;
}
/* A random integer times 0.5 makes about half of the products exact ties, such as 5 giving 2.5.
   The magnitude stays at or below 2^30, inside the bound of WITHIN_LONG. Where real is narrower
   than double, the cast rounds large values and they lose their half. */
static void halves(uint64_t *s, double *x, double *y)
{
    *x = (real)((int32_t)next_random(s) * 0.5);
    *y = 0;
}
/* y is drawn first and kept digits + 8 exponents below the top, so that the exponent then chosen
   for x cannot pass largest_finite. */
static void close_pair(uint64_t *s, double *x, double *y)
{
    *y = any_bits(s, 1, largest_finite - digits - 8);
    /* The quotient x / y thus goes from a fraction of 1 to more bits than the format holds. */
    const int exponent = biased_exponent(*y) + random_int(s, -4, digits + 8);
    *x = any_bits(s, exponent, exponent);
}
/* 2200 is enough to cross the whole double range either way: 2^-1074 scaled by 2^2200 overflows,
   and a value near 2^1024 scaled by 2^-2200 becomes zero. y is a whole number, so the casts in
   ldexp_of and scalbln_of lose nothing. */
static void power_any(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, subnormal, largest_finite);
    *y = random_int(s, -2200, 2200);
}
/* x * y near the rounding of x * y, so that fma(x, y, -(x * y)) is the
 * product's rounding error. */
static void moderate_pair(uint64_t *s, double *x, double *y)
{
    *x = any_bits(s, one - 40, one + 40);
    *y = any_bits(s, one - 40, one + 40);
}

/* Each ONE or TWO has to supply both the entry the tables below point to (round_) and the wrapper
   print_type_values calls (round_of). */
ONE(round)
ONE(trunc)
ONE(rint)
ONE(nearbyint)
TWO(fmin)
TWO(fmax)
TWO(fdim)
TWO(remainder)
TWO(nextafter)

#define WITHIN_LONG(name)                                                                                    \
    static double name##_of(double x) { return fabs(x) < 0x1p31 ? (double)F(name)((real)x) : 0; }            \
    static const struct function name##_ = {#name SUFFIX, unary, name##_of, 0};
WITHIN_LONG(lround)
WITHIN_LONG(lrint)
static double llround_of(double x) { return (double)F(llround)((real)x); }
/* A result in range has no more significant bits than x's format, so the conversion back to double
   is exact. */
static double llrint_of(double x) { return (double)F(llrint)((real)x); }
static double frexp_fraction(double x)
{
    int exponent;
    return F(frexp)((real)x, &exponent);
}
static double frexp_exponent(double x)
{
    /* Set first because C does not specify the exponent for an infinity or a NaN; a frexp that
       stores nothing then still gives 0. For 8 the fraction is 0.5 and the exponent 4. */
    int exponent = 0;
    F(frexp)((real)x, &exponent);
    return exponent;
}
static double modf_fraction(double x)
{
    real integer;
    return F(modf)((real)x, &integer);
}
/* Both parts take x's sign: -2.5 splits into -0.5 and -2. */
static double modf_integer(double x)
{
    real integer;
    F(modf)((real)x, &integer);
    return integer;
}
static double ldexp_of(double x, double n) { return F(ldexp)((real)x, (int)n); }
static double scalbln_of(double x, double n) { return F(scalbln)((real)x, (long)n); }
static double remquo_result(double x, double y)
{
    int quotient;
    return F(remquo)((real)x, (real)y, &quotient);
}
/* The quotient's sign and 3 low bits, what C asks of it. */
static double remquo_quotient(double x, double y)
{
    int quotient = 0;
    F(remquo)((real)x, (real)y, &quotient);
    /* The magnitude is masked, not the negative number: -13 gives -5, where -13 & 7 would give 3.
       A multiple of 8 gives 0 and loses its sign. */
    return quotient < 0 ? -(-quotient & 7) : quotient & 7;
}
static double nexttoward_of(double x, double y)
{
    /* Only the direction of y survives. A NaN y fails both comparisons and so is passed as 0. */
    return F(nexttoward)((real)x, y > x ? __builtin_huge_vall() : y < x ? -__builtin_huge_vall() : 0.0L);
}
/* The fma rounds once, after the subtraction, so what remains is the part the plain product lost.
   In double, 0.1 * 10 rounds to 1 and this gives 0x1p-54. */
static double fma_error(double x, double y) { return F(fma)((real)x, (real)y, -((real)x * (real)y)); }
static double fma_with_x(double x, double y) { return F(fma)((real)x, (real)y, (real)x); }

/* Each entry fills one of the two function pointers, the third field for one argument or the
   fourth for two, and leaves the other 0. */
static const struct function llround_ = {NAME(llround), unary, llround_of, 0},
                             llrint_ = {NAME(llrint), unary, llrint_of, 0},
                             frexp_fraction_ = {NAME(frexp), unary, frexp_fraction, 0},
                             frexp_exponent_ = {"exponent", unary, frexp_exponent, 0},
                             modf_fraction_ = {NAME(modf), unary, modf_fraction, 0},
                             modf_integer_ = {"integer", unary, modf_integer, 0},
                             ldexp_ = {NAME(ldexp), power, 0, ldexp_of},
                             scalbln_ = {NAME(scalbln), power, 0, scalbln_of},
                             remquo_result_ = {NAME(remquo), binary, 0, remquo_result},
                             remquo_quotient_ = {"quotient", binary, 0, remquo_quotient},
                             nexttoward_ = {NAME(nexttoward), binary, 0, nexttoward_of},
                             fma_error_ = {NAME(fma), binary, 0, fma_error},
                             fma_with_x_ = {"fma x,y,x", binary, 0, fma_with_x};

const struct function *const type_functions[] = {
    &round_,         &trunc_,           &rint_,           &nearbyint_,      &lround_,        &llround_,
    &lrint_,         &llrint_,          &frexp_fraction_, &frexp_exponent_, &modf_fraction_, &modf_integer_,
    &ldexp_,         &scalbln_,         &fmin_,           &fmax_,           &fdim_,          &remainder_,
    &remquo_result_, &remquo_quotient_, &nextafter_,      &nexttoward_,     &fma_error_,     &fma_with_x_};
const unsigned type_function_count = COUNT(type_functions);

/* lround and lrint are swept with halves only, since around_integers can pass 2^31, where their
   wrappers return 0 without calling them. */
const struct sweep type_sweeps[] = {
    {&round_, "around integers", around_integers},
    {&round_, "halves", halves},
    {&trunc_, "around integers", around_integers},
    {&rint_, "around integers", around_integers},
    {&rint_, "halves", halves},
    {&nearbyint_, "halves", halves},
    {&lround_, "halves", halves},
    {&llround_, "around integers", around_integers},
    {&lrint_, "halves", halves},
    {&llrint_, "around integers", around_integers},
    {&frexp_fraction_, "any", any_finite},
    {&frexp_exponent_, "any", any_finite},
    {&modf_fraction_, "around integers", around_integers},
    {&modf_integer_, "around integers", around_integers},
    {&ldexp_, "any", power_any},
    {&scalbln_, "any", power_any},
    {&fmin_, "any", any_finite},
    {&fmax_, "any", any_finite},
    {&fdim_, "any", any_finite},
    {&remainder_, "any", any_finite},
    {&remainder_, "close", close_pair},
    {&remquo_result_, "close", close_pair},
    {&remquo_quotient_, "close", close_pair},
    {&nextafter_, "any", any_finite},
    {&nexttoward_, "any", any_finite},
    {&fma_error_, "any", any_finite},
    {&fma_error_, "moderate", moderate_pair},
    {&fma_with_x_, "any", any_finite},
};
const unsigned type_sweep_count = COUNT(type_sweeps);

void print_type_values(void)
{
    /* The ties tell the functions apart: round goes away from zero to -3, rint in the default
       rounding mode to the even -2. */
    printf("%-9s -2.5             %a\n", NAME(round), round_of(-2.5));
    printf("%-9s -2.5             %a\n", NAME(rint), rint_of(-2.5));
    printf("%-9s 2.5              %ld\n", NAME(lround), (long)F(lround)(2.5));
    printf("%-9s 10, 3            %a\n", NAME(remainder), remainder_of(10, 3));
    printf("%-9s 0.1, 10          %a\n", NAME(fma), fma_error(0.1, 10));
    printf("%-9s 1, 2             %a\n", NAME(nextafter), nextafter_of(1, 2));
}

/* What the tables of the rest of C11's functions share (inverse and
 * hyperbolic, exponentials and logarithms, rounding and the exact
 * functions, erf and gamma: one file each, for math_results.c): each file
 * is built for double, and with RESULTS_FLOAT for float, its functions
 * then the float ones (asinf, ...), called through wrappers that take and
 * give doubles. */
#ifndef TESTS_MATH_C11_RESULTS_H
#define TESTS_MATH_C11_RESULTS_H

#include "math_results.h"

#ifdef RESULTS_FLOAT
typedef float real;
#define F(name) name##f
#define NAME(name) #name "f"
#define SUFFIX "f"
#define REAL_FORMAT float_format
/* Where exp of the type overflows and erfc underflows, and its
 * significand's bits. */
#define EXP_LIMIT 89
#define ERFC_LIMIT 11
enum { largest_finite = float_largest_finite, one = float_one, digits = 24 };
#else
typedef double real;
#define F(name) name
#define NAME(name) #name
#define SUFFIX ""
#define REAL_FORMAT double_format
#define EXP_LIMIT 710
#define ERFC_LIMIT 28
enum { largest_finite = double_largest_finite, one = double_one, digits = 53 };
#endif

/* name_: the table's entry for the function name of one argument, or of
 * two, through name_of.  (The name is quoted here, before the host build's
 * newlib_ prefix would expand it.) */
#define ONE(name)                                                                                            \
    static double name##_of(double x) { return F(name)((real)x); }                                           \
    static const struct function name##_ = {#name SUFFIX, unary, name##_of, 0};
#define TWO(name)                                                                                            \
    static double name##_of(double x, double y) { return F(name)((real)x, (real)y); }                        \
    static const struct function name##_ = {#name SUFFIX, binary, 0, name##_of};

/* A draw of x (y 0) uniform in [low, high), rounded to the type. */
#define RANGE(draw, low, high)                                                                               \
    static void draw(uint64_t *s, double *x, double *y)                                                      \
    {                                                                                                        \
        *x = (real)uniform(s, low, high);                                                                    \
        *y = 0;                                                                                              \
    }

#define COUNT(array) (sizeof array / sizeof array[0])

#endif

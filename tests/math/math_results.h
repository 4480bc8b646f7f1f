/* A table of the math library's results (math_results.c prints it): some
 * values at typical arguments, then for each sweep of a function (seeded
 * random arguments across a domain, then every special argument) a
 * checksum of every result's bits and errno.  double_results.c,
 * exponential_results.c (exp, log and pow) and float_results.c give the
 * functions, sweeps and values, one program each (a .COM holds one of
 * them with the library).  Built for DOS
 * the table comes from the DOS math library; on the host from its host
 * build (the same sources for x86-64, MATH_RESULTS_HOST_NEWLIB), so one
 * expected table for each says that the DOS builds compute what newlib
 * compiled for the host computes, bit for bit, with the coprocessor and
 * without.  Arguments and results of both types travel as doubles, which
 * hold every float exactly. */
#ifndef TESTS_MATH_MATH_RESULTS_H
#define TESTS_MATH_MATH_RESULTS_H

#include <stdint.h>

#ifdef MATH_RESULTS_HOST_NEWLIB
#include "newlib_names.h"
#include <libc/include/errno.h>
#include <libc/include/math.h>
#else
#include <errno.h>
#include <math.h>
#endif
#include <stdio.h>
#include <stdlib.h>

enum arguments { unary, binary, power /* scalbn's: x and an int */ };

struct function {
    const char *name;
    enum arguments arguments;
    double (*one)(double);
    double (*two)(double, double);  // for power, the int as a double
};

/* One random argument (and a second one) from the generator's state. */
typedef void draw_function(uint64_t *state, double *x, double *y);

struct sweep {
    const struct function *function;
    const char *domain;
    draw_function *draw;
};

/* Random numbers: splitmix64 (no division, so no helper the DOS builds
 * lack), an int in [low, high], a value of the type (of double, or of
 * float with `float_format`) with a random biased exponent in [low, high]
 * and random fraction bits, a double in [low, high). */
uint64_t next_random(uint64_t *state);
int random_int(uint64_t *state, int low, int high);
enum format { double_format, float_format };
double random_bits(uint64_t *state, enum format format, int low, int high, int either_sign);
double uniform(uint64_t *state, double low, double high);

/* Biased exponents: 0 holds the subnormals; each type's largest finite
 * numbers' and 1's. */
enum {
    subnormal = 0,
    double_largest_finite = 2046,
    double_one = 1023,
    float_largest_finite = 254,
    float_one = 127
};

/* The type's file says which type its functions take; values of it with a
 * random biased exponent in [low, high], of either sign or positive; and
 * draws over all its finite values: x and y, or x alone (y 0) positive or
 * negative. */
extern const enum format type_format;
double any_bits(uint64_t *state, int low, int high);
double positive_bits(uint64_t *state, int low, int high);
draw_function any_finite, any_positive, any_negative;

/* 2^n for n from -1022 to 1023; a double's biased exponent. */
double power_of_two(int n);
int biased_exponent(double x);

/* What the type's file gives: its functions, its sweeps, and its lines of
 * values. */
extern const struct function *const type_functions[];
extern const unsigned type_function_count;
extern const struct sweep type_sweeps[];
extern const unsigned type_sweep_count;
void print_type_values(void);

#endif

/* The host build of the DOS math library (newlib_math_host, every name
 * prefixed with newlib_: newlib_names.h), as the tests call it, and its
 * errno. */
#ifndef TESTS_MATH_NEWLIB_FUNCTIONS_H
#define TESTS_MATH_NEWLIB_FUNCTIONS_H

extern "C" {
extern int newlib_errno;

double newlib_sqrt(double x);
double newlib_sin(double x);
double newlib_cos(double x);
double newlib_tan(double x);
double newlib_atan(double x);
double newlib_atan2(double y, double x);
double newlib_exp(double x);
double newlib_log(double x);
double newlib_pow(double x, double y);
double newlib_floor(double x);
double newlib_ceil(double x);
double newlib_fabs(double x);
double newlib_fmod(double x, double y);
double newlib_copysign(double x, double y);
double newlib_scalbn(double x, int n);
}

#endif

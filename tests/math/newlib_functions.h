/* The host build of the DOS math library (newlib_math_host, every name
 * prefixed with newlib_: newlib_names.h), as the tests call it, and its
 * errno. */
#ifndef TESTS_MATH_NEWLIB_FUNCTIONS_H
#define TESTS_MATH_NEWLIB_FUNCTIONS_H

extern "C" {
// Separate from the host's errno, so a call into one library leaves the other's value alone. The
// functions report errors by setting it, so a test clears it before the call and reads it straight
// after.
extern int newlib_errno;

// The names must match what newlib_names.h makes of the library's own, and extern "C" keeps them
// unmangled, or the tests would not link.
double newlib_sqrt(double x);
double newlib_sin(double x);
double newlib_cos(double x);
double newlib_tan(double x);
double newlib_atan(double x);
// y comes first, as in C's atan2; a swapped pair would still compile.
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

float newlib_sqrtf(float x);
float newlib_sinf(float x);
float newlib_cosf(float x);
float newlib_tanf(float x);
float newlib_atanf(float x);
float newlib_atan2f(float y, float x);
float newlib_expf(float x);
float newlib_logf(float x);
float newlib_powf(float x, float y);
float newlib_floorf(float x);
float newlib_ceilf(float x);
float newlib_fabsf(float x);
float newlib_fmodf(float x, float y);
float newlib_copysignf(float x, float y);
float newlib_scalbnf(float x, int n);
}

// The same by type, for tests written once for double and float.
template <typename T> struct Newlib;

// Declares one typed pointer per function, so a template can write Newlib<T>::sqrt(x) for either
// type. f is pasted onto each name: empty gives newlib_sqrt, and f gives newlib_sqrtf. The pointer
// types also check the declarations above, since a function with another signature would not
// convert. A new function needs both declarations and a line here.
#define NEWLIB_FUNCTIONS(T, f)                                                                               \
    static constexpr T (*sqrt)(T) = newlib_sqrt##f;                                                          \
    static constexpr T (*sin)(T) = newlib_sin##f;                                                            \
    static constexpr T (*cos)(T) = newlib_cos##f;                                                            \
    static constexpr T (*tan)(T) = newlib_tan##f;                                                            \
    static constexpr T (*atan)(T) = newlib_atan##f;                                                          \
    static constexpr T (*atan2)(T, T) = newlib_atan2##f;                                                     \
    static constexpr T (*exp)(T) = newlib_exp##f;                                                            \
    static constexpr T (*log)(T) = newlib_log##f;                                                            \
    static constexpr T (*pow)(T, T) = newlib_pow##f;                                                         \
    static constexpr T (*floor)(T) = newlib_floor##f;                                                        \
    static constexpr T (*ceil)(T) = newlib_ceil##f;                                                          \
    static constexpr T (*fabs)(T) = newlib_fabs##f;                                                          \
    static constexpr T (*fmod)(T, T) = newlib_fmod##f;                                                       \
    static constexpr T (*copysign)(T, T) = newlib_copysign##f;                                               \
    static constexpr T (*scalbn)(T, int) = newlib_scalbn##f;

// Only double and float are defined; any other T meets the incomplete primary template and fails
// to compile.
template <> struct Newlib<double> {
    // For messages: appended to a base name it gives the name of the function called, "sqrt" here
    // and "sqrtf" for float.
    static constexpr const char *suffix = "";
    NEWLIB_FUNCTIONS(double, )
};
template <> struct Newlib<float> {
    static constexpr const char *suffix = "f";
    NEWLIB_FUNCTIONS(float, f)
};

#endif

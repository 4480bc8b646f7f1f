/* The host build of the DOS math library (newlib_math_host, every name
 * prefixed with newlib_: newlib_names.h), as the tests call it, and its
 * errno. */
#ifndef TESTS_MATH_NEWLIB_FUNCTIONS_H
#define TESTS_MATH_NEWLIB_FUNCTIONS_H

extern "C" {
// Separate from the host's errno: a call into the prefixed library reports here and a call into
// the host's libm reports there. Library functions do not reset it on success, so clear it before
// a call whose error matters.
extern int newlib_errno;

// C linkage carries no parameter types, so a declaration that disagrees with the library's
// definition still links and then passes or returns garbage. Keep each one in step with the C
// prototype by hand.
double newlib_sqrt(double x);
double newlib_sin(double x);
double newlib_cos(double x);
double newlib_tan(double x);
double newlib_atan(double x);
// y comes first: newlib_atan2(1, 0) is pi/2, while newlib_atan2(0, 1) is 0. Swapped arguments
// compile without complaint.
double newlib_atan2(double y, double x);
double newlib_exp(double x);
double newlib_log(double x);
double newlib_pow(double x, double y);
double newlib_floor(double x);
double newlib_ceil(double x);
double newlib_fabs(double x);
// The result takes the sign of x and the quotient is truncated, so newlib_fmod(5, 3) is 2, where
// newlib_remainder gives -1.
double newlib_fmod(double x, double y);
double newlib_copysign(double x, double y);
// n is an int rather than a floating value, so the pointer type in NEWLIB_FUNCTIONS spells it out
// instead of using T.
double newlib_scalbn(double x, int n);
// Both results come back through the pointers, sine first; as both have one type, the compiler
// does not notice if they are exchanged.
void newlib_sincos(double x, double *sine, double *cosine);

// Each float name is the double's plus f. NEWLIB_FUNCTIONS builds the names by that rule, so a
// function it lists needs both declarations.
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
// The pointers are to float here, unlike newlib_sincos's; the table follows with T *.
void newlib_sincosf(float x, float *sine, float *cosine);

// The rest of C11's.
double newlib_asin(double x);
// Arguments outside [-1, 1] have no real result and give a NaN, so a test over random bits meets
// the domain error far more often than a result.
double newlib_acos(double x);
double newlib_sinh(double x);
double newlib_cosh(double x);
double newlib_tanh(double x);
double newlib_asinh(double x);
// Defined from 1 upwards: newlib_acosh(1) is 0 and smaller arguments give a NaN.
double newlib_acosh(double x);
// The ends of the domain are poles: 1 and -1 give infinities, and anything beyond them a NaN.
double newlib_atanh(double x);
double newlib_cbrt(double x);
double newlib_exp2(double x);
// Keeps the digits that exp(x) - 1 loses near 0: at 1e-10 the sum 1 + x has already rounded most
// of x away, so that expression cannot serve as the expected value.
double newlib_expm1(double x);
double newlib_log10(double x);
double newlib_log2(double x);
double newlib_log1p(double x);
// Gives the exponent as a floating value, so zero can yield minus infinity; newlib_ilogb returns
// an int and has to use reserved integers for zero, infinity and NaN.
double newlib_logb(double x);
// Halves go away from zero whatever the rounding mode: 2.5 gives 3. newlib_rint and
// newlib_nearbyint follow the mode, and give 2 in the default one.
double newlib_round(double x);
double newlib_trunc(double x);
double newlib_rint(double x);
double newlib_nearbyint(double x);
double newlib_erf(double x);
// Not replaceable by 1 - erf(x): at 6 erf rounds to 1 in double and the difference is 0, while
// erfc is still about 2e-17.
double newlib_erfc(double x);
double newlib_lgamma(double x);
double newlib_tgamma(double x);
double newlib_hypot(double x, double y);
// The quotient is rounded to the nearest integer, ties to even: 5 / 3 rounds to 2, so
// newlib_remainder(5, 3) is 5 - 6 = -1.
double newlib_remainder(double x, double y);
// A single NaN argument is treated as absent, so newlib_fmin(NAN, 1) is 1; a plain comparison
// would not model this for both argument orders.
double newlib_fmin(double x, double y);
double newlib_fmax(double x, double y);
double newlib_fdim(double x, double y);
// The step is one unit of the type: from 1 towards 2 it is 2^-52 here and 2^-23 in the float
// version, so the two cannot share expected values.
double newlib_nextafter(double x, double y);
int newlib_ilogb(double x);
// The fraction's magnitude is in [0.5, 1), not [1, 2): 8 gives 0.5 and exponent 4, one more than
// newlib_ilogb's 3.
double newlib_frexp(double x, int *exponent);
double newlib_ldexp(double x, int n);
double newlib_scalbln(double x, long n);
// Both parts keep the sign of x: -2.5 stores -2 and returns -0.5.
double newlib_modf(double x, double *integer);
// A result that does not fit the return type is unspecified, so a comparison has to keep to
// arguments in range; long's range is the compiler's.
long newlib_lround(double x);
long long newlib_llround(double x);
long newlib_lrint(double x);
long long newlib_llrint(double x);
// Returns what newlib_remainder does; of the quotient only the sign and the low bits, at least
// three, are promised, so compare those rather than the whole int.
double newlib_remquo(double x, double y, int *quotient);
// Rounds once, after the addition; x * y + z rounds twice and can differ in the last bit.
double newlib_fma(double x, double y, double z);
// The direction is a long double in the float version too, which is why the table names that type
// instead of T.
double newlib_nexttoward(double x, long double y);
// The result is unequal even to itself, so check it with isnan or by its bits.
double newlib_nan(const char *payload);
float newlib_asinf(float x);
float newlib_acosf(float x);
float newlib_sinhf(float x);
float newlib_coshf(float x);
float newlib_tanhf(float x);
float newlib_asinhf(float x);
float newlib_acoshf(float x);
float newlib_atanhf(float x);
float newlib_cbrtf(float x);
float newlib_exp2f(float x);
float newlib_expm1f(float x);
float newlib_log10f(float x);
float newlib_log2f(float x);
float newlib_log1pf(float x);
float newlib_logbf(float x);
float newlib_roundf(float x);
float newlib_truncf(float x);
float newlib_rintf(float x);
float newlib_nearbyintf(float x);
float newlib_erff(float x);
float newlib_erfcf(float x);
float newlib_lgammaf(float x);
float newlib_tgammaf(float x);
float newlib_hypotf(float x, float y);
float newlib_remainderf(float x, float y);
float newlib_fminf(float x, float y);
float newlib_fmaxf(float x, float y);
float newlib_fdimf(float x, float y);
float newlib_nextafterf(float x, float y);
// An int again, so this member of the table has int where most others return T.
int newlib_ilogbf(float x);
float newlib_frexpf(float x, int *exponent);
float newlib_ldexpf(float x, int n);
float newlib_scalblnf(float x, long n);
float newlib_modff(float x, float *integer);
long newlib_lroundf(float x);
long long newlib_llroundf(float x);
long newlib_lrintf(float x);
long long newlib_llrintf(float x);
float newlib_remquof(float x, float y, int *quotient);
float newlib_fmaf(float x, float y, float z);
float newlib_nexttowardf(float x, long double y);
float newlib_nanf(const char *payload);
}

// The same by type, for tests written once for double and float.
template <typename T> struct Newlib;

// Defines one constant pointer per function, so that a test templated on T calls
// Newlib<T>::sin(x). Pasting f onto the name picks the version, and initializing a pointer typed
// with T makes the compiler check the declaration above. A new function needs its double and float
// declarations and one line here. The members bear the plain names, which the macros of
// newlib_names.h would replace, so the two headers do not mix in one source.
#define NEWLIB_FUNCTIONS(T, f)                                                                               \
    static constexpr T (*sqrt)(T) = newlib_sqrt##f;                                                          \
    static constexpr T (*sin)(T) = newlib_sin##f;                                                            \
    static constexpr T (*cos)(T) = newlib_cos##f;                                                            \
    static constexpr T (*tan)(T) = newlib_tan##f;                                                            \
    static constexpr void (*sincos)(T, T *, T *) = newlib_sincos##f;                                         \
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
    static constexpr T (*scalbn)(T, int) = newlib_scalbn##f;                                                 \
    static constexpr T (*asin)(T) = newlib_asin##f;                                                          \
    static constexpr T (*acos)(T) = newlib_acos##f;                                                          \
    static constexpr T (*sinh)(T) = newlib_sinh##f;                                                          \
    static constexpr T (*cosh)(T) = newlib_cosh##f;                                                          \
    static constexpr T (*tanh)(T) = newlib_tanh##f;                                                          \
    static constexpr T (*asinh)(T) = newlib_asinh##f;                                                        \
    static constexpr T (*acosh)(T) = newlib_acosh##f;                                                        \
    static constexpr T (*atanh)(T) = newlib_atanh##f;                                                        \
    static constexpr T (*cbrt)(T) = newlib_cbrt##f;                                                          \
    static constexpr T (*exp2)(T) = newlib_exp2##f;                                                          \
    static constexpr T (*expm1)(T) = newlib_expm1##f;                                                        \
    static constexpr T (*log10)(T) = newlib_log10##f;                                                        \
    static constexpr T (*log2)(T) = newlib_log2##f;                                                          \
    static constexpr T (*log1p)(T) = newlib_log1p##f;                                                        \
    static constexpr T (*logb)(T) = newlib_logb##f;                                                          \
    static constexpr T (*round)(T) = newlib_round##f;                                                        \
    static constexpr T (*trunc)(T) = newlib_trunc##f;                                                        \
    static constexpr T (*rint)(T) = newlib_rint##f;                                                          \
    static constexpr T (*nearbyint)(T) = newlib_nearbyint##f;                                                \
    static constexpr T (*erf)(T) = newlib_erf##f;                                                            \
    static constexpr T (*erfc)(T) = newlib_erfc##f;                                                          \
    static constexpr T (*lgamma)(T) = newlib_lgamma##f;                                                      \
    static constexpr T (*tgamma)(T) = newlib_tgamma##f;                                                      \
    static constexpr T (*hypot)(T, T) = newlib_hypot##f;                                                     \
    static constexpr T (*remainder)(T, T) = newlib_remainder##f;                                             \
    static constexpr T (*fmin)(T, T) = newlib_fmin##f;                                                       \
    static constexpr T (*fmax)(T, T) = newlib_fmax##f;                                                       \
    static constexpr T (*fdim)(T, T) = newlib_fdim##f;                                                       \
    static constexpr T (*nextafter)(T, T) = newlib_nextafter##f;                                             \
    static constexpr int (*ilogb)(T) = newlib_ilogb##f;                                                      \
    static constexpr T (*frexp)(T, int *) = newlib_frexp##f;                                                 \
    static constexpr T (*ldexp)(T, int) = newlib_ldexp##f;                                                   \
    static constexpr T (*scalbln)(T, long) = newlib_scalbln##f;                                              \
    static constexpr T (*modf)(T, T *) = newlib_modf##f;                                                     \
    static constexpr long (*lround)(T) = newlib_lround##f;                                                   \
    static constexpr long long (*llround)(T) = newlib_llround##f;                                            \
    static constexpr long (*lrint)(T) = newlib_lrint##f;                                                     \
    static constexpr long long (*llrint)(T) = newlib_llrint##f;                                              \
    static constexpr T (*remquo)(T, T, int *) = newlib_remquo##f;                                            \
    static constexpr T (*fma)(T, T, T) = newlib_fma##f;                                                      \
    static constexpr T (*nexttoward)(T, long double) = newlib_nexttoward##f;                                 \
    static constexpr T (*nan)(const char *) = newlib_nan##f;

// The primary template has no definition, so using Newlib with a type other than double or float
// fails to compile.
template <> struct Newlib<double> {
    static constexpr const char *suffix = "";
    // The empty second argument is deliberate: pasting nothing leaves newlib_sin as it is.
    NEWLIB_FUNCTIONS(double, )
};
template <> struct Newlib<float> {
    // The macro's second argument as a string, since a pasted token cannot be read at run time.
    static constexpr const char *suffix = "f";
    NEWLIB_FUNCTIONS(float, f)
};

#endif

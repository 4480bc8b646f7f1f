// bits/os_defines.h of the DOS builds: what libstdc++'s headers must know
// of DOS and of our C library before anything else (c++config.h includes
// it first).
#ifndef _GLIBCXX_OS_DEFINES
#define _GLIBCXX_OS_DEFINES 1

// No threads: gthr-single.h's no-op locks, and no weak references to a
// thread library that is never there.
#define _GLIBCXX_GTHREAD_USE_WEAK 0

// A program built without exceptions (the 16-bit build, NO_EXCEPTIONS)
// does not link the library part, whose explicit instantiations (strings,
// streams) the headers otherwise leave to it: such a program instantiates
// what it uses itself.
#if !defined(__cpp_exceptions) && _GLIBCXX_EXTERN_TEMPLATE > 0
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE 0
#endif

// <cmath> brings C99's long double functions into std:: beside the double
// and float ones.  The C library offers no long double arithmetic (the
// x87's 80-bit type, see <math.h>), so they are declared here and defined
// nowhere: a program calling one fails to link, naming it, rather than
// the whole of <cmath> failing to compile.
#ifdef __cplusplus
extern "C" {
long double acoshl(long double);
long double asinhl(long double);
long double atanhl(long double);
long double cbrtl(long double);
long double copysignl(long double, long double);
long double erfl(long double);
long double erfcl(long double);
long double exp2l(long double);
long double expm1l(long double);
long double fdiml(long double, long double);
long double fmal(long double, long double, long double);
long double fmaxl(long double, long double);
long double fminl(long double, long double);
long double hypotl(long double, long double);
int ilogbl(long double);
long double lgammal(long double);
long long llrintl(long double);
long long llroundl(long double);
long double log1pl(long double);
long double log2l(long double);
long double logbl(long double);
long lrintl(long double);
long lroundl(long double);
long double nanl(const char *);
long double nearbyintl(long double);
long double nextafterl(long double, long double);
long double nexttowardl(long double, long double);
long double remainderl(long double, long double);
long double remquol(long double, long double, int *);
long double rintl(long double);
long double roundl(long double);
long double scalblnl(long double, long);
long double scalbnl(long double, int);
long double tgammal(long double);
long double truncl(long double);
}
#endif

#endif

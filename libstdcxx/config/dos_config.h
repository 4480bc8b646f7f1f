// The configuration libstdc++'s configure would find on DOS with our C
// library, appended to bits/c++config.h (headers.cmake), written by hand:
// configure is autotools, which cannot run for a DOS target.  Only what
// applies is defined; what is left out is said below.

// A hosted library, with the verbose terminate handler ("terminate called
// after throwing an instance of ...").
#define _GLIBCXX_HOSTED 1
#define _GLIBCXX_VERBOSE 1

// ILP32, as i386 Linux: size_t is unsigned int, ptrdiff_t int.
#define _GLIBCXX_SIZE_T_IS_UINT 1
#define _GLIBCXX_PTRDIFF_T_IS_INT 1
#define _GLIBCXX_MANGLE_SIZE_T j

// The C library is ISO C11, with C99's stdio, stdlib, wide characters,
// <inttypes.h> and <ctype.h>; its math library has every double and float
// function (the long double ones: see os_defines.h).  There is no
// <complex.h> nor <fenv.h> (no exception flags).
#define _GLIBCXX_USE_C99 1
#define _GLIBCXX98_USE_C99_MATH 1
#define _GLIBCXX98_USE_C99_STDIO 1
#define _GLIBCXX98_USE_C99_STDLIB 1
#define _GLIBCXX98_USE_C99_WCHAR 1
#define _GLIBCXX11_USE_C99_MATH 1
#define _GLIBCXX11_USE_C99_STDIO 1
#define _GLIBCXX11_USE_C99_STDLIB 1
#define _GLIBCXX11_USE_C99_WCHAR 1
#define _GLIBCXX_USE_C99_CTYPE_TR1 1
#define _GLIBCXX_USE_C99_INTTYPES_TR1 1
#define _GLIBCXX_USE_C99_INTTYPES_WCHAR_T_TR1 1
#define _GLIBCXX_USE_C99_MATH_TR1 1
#define _GLIBCXX_USE_C99_STDINT_TR1 1
#define _GLIBCXX_USE_LONG_LONG 1
#define _GLIBCXX_USE_WCHAR_T 1
#define _GLIBCXX_HAVE_MBSTATE_T 1
#define _GLIBCXX_HAVE_ISWBLANK 1
#define _GLIBCXX_HAVE_VFWSCANF 1
#define _GLIBCXX_HAVE_VSWSCANF 1
#define _GLIBCXX_HAVE_VWSCANF 1
#define _GLIBCXX_HAVE_WCSTOF 1
#define _GLIBCXX_HAVE_STRTOF 1
#define _GLIBCXX_HAVE_STRTOLD 1
#define _GLIBCXX_HAVE_ALIGNED_ALLOC 1
#define _GLIBCXX_HAVE_AT_QUICK_EXIT 1
#define _GLIBCXX_HAVE_QUICK_EXIT 1
#define _GLIBCXX_HAVE_TIMESPEC_GET 1
#define _GLIBCXX_USE_TMPNAM 1
#define _GLIBCXX_STDIO_EOF -1
#define _GLIBCXX_STDIO_SEEK_CUR 1
#define _GLIBCXX_STDIO_SEEK_END 2

// The float functions libstdc++'s sources call by name.
#define _GLIBCXX_HAVE_ACOSF 1
#define _GLIBCXX_HAVE_ASINF 1
#define _GLIBCXX_HAVE_ATAN2F 1
#define _GLIBCXX_HAVE_ATANF 1
#define _GLIBCXX_HAVE_CEILF 1
#define _GLIBCXX_HAVE_COSF 1
#define _GLIBCXX_HAVE_COSHF 1
#define _GLIBCXX_HAVE_EXPF 1
#define _GLIBCXX_HAVE_FABSF 1
#define _GLIBCXX_HAVE_FLOORF 1
#define _GLIBCXX_HAVE_FMODF 1
#define _GLIBCXX_HAVE_FREXPF 1
#define _GLIBCXX_HAVE_HYPOT 1
#define _GLIBCXX_HAVE_HYPOTF 1
#define _GLIBCXX_HAVE_LDEXPF 1
#define _GLIBCXX_HAVE_LOG10F 1
#define _GLIBCXX_HAVE_LOGF 1
#define _GLIBCXX_HAVE_MODF 1
#define _GLIBCXX_HAVE_MODFF 1
#define _GLIBCXX_HAVE_POWF 1
#define _GLIBCXX_HAVE_SINF 1
#define _GLIBCXX_HAVE_SINHF 1
#define _GLIBCXX_HAVE_SQRTF 1
#define _GLIBCXX_HAVE_TANF 1
#define _GLIBCXX_HAVE_TANHF 1

// The headers our C library has.
#define _GLIBCXX_HAVE_FCNTL_H 1
#define _GLIBCXX_HAVE_FLOAT_H 1
#define _GLIBCXX_HAVE_INTTYPES_H 1
#define _GLIBCXX_HAVE_LOCALE_H 1
#define _GLIBCXX_HAVE_STDALIGN_H 1
#define _GLIBCXX_HAVE_STDBOOL_H 1
#define _GLIBCXX_HAVE_STDINT_H 1
#define _GLIBCXX_HAVE_STDLIB_H 1
#define _GLIBCXX_HAVE_STRINGS_H 1
#define _GLIBCXX_HAVE_STRING_H 1
#define _GLIBCXX_HAVE_SYS_STAT_H 1
#define _GLIBCXX_HAVE_SYS_TYPES_H 1
#define _GLIBCXX_HAVE_UNISTD_H 1
#define _GLIBCXX_HAVE_WCHAR_H 1
#define _GLIBCXX_HAVE_WCTYPE_H 1
#define _GLIBCXX_HAVE_S_ISREG 1
#define _GLIBCXX_STDC_HEADERS 1

// Left out: threads (_GLIBCXX_HAS_GTHREADS: gthr-single.h, so <thread>,
// <mutex>'s locks and <future> are not offered), the atomic builtins (an
// i386 has no CMPXCHG; with one thread, libstdc++'s reference counts are
// plain arithmetic), TLS, clock_gettime and gettimeofday (<chrono>'s
// clocks are ours, over the tick clock and DOS's time), /dev/random,
// iconv, NLS catalogues, <filesystem>'s POSIX calls, the rlimits, and
// symbol versioning (static libraries only).

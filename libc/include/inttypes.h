/* <inttypes.h> of the DOS builds: both are ILP32 (int, long and pointers
 * 32 bits; int32_t, int_fast16_t, int_fast32_t and intptr_t are int;
 * int64_t and intmax_t long long; int_fast8_t signed char).  strtoimax and
 * strtoumax are in stdlib/strtoll.cpp, wcstoimax and wcstoumax in
 * stdlib/wcstol.cpp, imaxabs and imaxdiv in stdlib/imaxdiv.cpp. */
#ifndef _LIBC_INTTYPES_H
#define _LIBC_INTTYPES_H

#include <stdint.h>

#ifdef __cplusplus
#include "_libc_nothrow.h"
/* Only C++ needs the exception specification, so the include sits in this branch too; a C compile
   gets the empty definition below, and the prototypes can carry the same suffix in both languages. */
#define _LIBC_INTTYPES_NOTHROW _LIBC_NOTHROW
extern "C" {
#else
#define _LIBC_INTTYPES_NOTHROW
#endif

/* No length modifier is needed to print 8 or 16 bits, because a variadic argument narrower than
   int is promoted to int. The promotion keeps the sign: an int8_t of -1 printed with PRIx8 gives
   ffffffff, so cast to uint8_t first to get ff. */
#define PRId8 "d"
#define PRIi8 "i"
#define PRIo8 "o"
#define PRIu8 "u"
#define PRIx8 "x"
#define PRIX8 "X"
/* Scanning gets a pointer, which no promotion widens, so the modifier must name the exact size: a
   plain "d" here would store 4 bytes over a 1-byte object. */
#define SCNd8 "hhd"
#define SCNi8 "hhi"
#define SCNo8 "hho"
#define SCNu8 "hhu"
#define SCNx8 "hhx"

#define PRId16 "d"
#define PRIi16 "i"
#define PRIo16 "o"
#define PRIu16 "u"
#define PRIx16 "x"
#define PRIX16 "X"
#define SCNd16 "hd"
#define SCNi16 "hi"
#define SCNo16 "ho"
#define SCNu16 "hu"
#define SCNx16 "hx"

#define PRId32 "d"
#define PRIi32 "i"
#define PRIo32 "o"
#define PRIu32 "u"
#define PRIx32 "x"
#define PRIX32 "X"
#define SCNd32 "d"
#define SCNi32 "i"
#define SCNo32 "o"
#define SCNu32 "u"
#define SCNx32 "x"

/* The length modifier stays lowercase in PRIX64 as well; only the conversion letter selects
   uppercase digits. */
#define PRId64 "lld"
#define PRIi64 "lli"
#define PRIo64 "llo"
#define PRIu64 "llu"
#define PRIx64 "llx"
#define PRIX64 "llX"
#define SCNd64 "lld"
#define SCNi64 "lli"
#define SCNo64 "llo"
#define SCNu64 "llu"
#define SCNx64 "llx"

#define PRIdLEAST8 "d"
#define PRIiLEAST8 "i"
#define PRIoLEAST8 "o"
#define PRIuLEAST8 "u"
#define PRIxLEAST8 "x"
#define PRIXLEAST8 "X"
#define SCNdLEAST8 "hhd"
#define SCNiLEAST8 "hhi"
#define SCNoLEAST8 "hho"
#define SCNuLEAST8 "hhu"
#define SCNxLEAST8 "hhx"

#define PRIdLEAST16 "d"
#define PRIiLEAST16 "i"
#define PRIoLEAST16 "o"
#define PRIuLEAST16 "u"
#define PRIxLEAST16 "x"
#define PRIXLEAST16 "X"
#define SCNdLEAST16 "hd"
#define SCNiLEAST16 "hi"
#define SCNoLEAST16 "ho"
#define SCNuLEAST16 "hu"
#define SCNxLEAST16 "hx"

#define PRIdLEAST32 "d"
#define PRIiLEAST32 "i"
#define PRIoLEAST32 "o"
#define PRIuLEAST32 "u"
#define PRIxLEAST32 "x"
#define PRIXLEAST32 "X"
#define SCNdLEAST32 "d"
#define SCNiLEAST32 "i"
#define SCNoLEAST32 "o"
#define SCNuLEAST32 "u"
#define SCNxLEAST32 "x"

#define PRIdLEAST64 "lld"
#define PRIiLEAST64 "lli"
#define PRIoLEAST64 "llo"
#define PRIuLEAST64 "llu"
#define PRIxLEAST64 "llx"
#define PRIXLEAST64 "llX"
#define SCNdLEAST64 "lld"
#define SCNiLEAST64 "lli"
#define SCNoLEAST64 "llo"
#define SCNuLEAST64 "llu"
#define SCNxLEAST64 "llx"

#define PRIdFAST8 "d"
#define PRIiFAST8 "i"
#define PRIoFAST8 "o"
#define PRIuFAST8 "u"
#define PRIxFAST8 "x"
#define PRIXFAST8 "X"
#define SCNdFAST8 "hhd"
#define SCNiFAST8 "hhi"
#define SCNoFAST8 "hho"
#define SCNuFAST8 "hhu"
#define SCNxFAST8 "hhx"

#define PRIdFAST16 "d"
#define PRIiFAST16 "i"
#define PRIoFAST16 "o"
#define PRIuFAST16 "u"
#define PRIxFAST16 "x"
#define PRIXFAST16 "X"
/* Unlike the 16-bit exact and least types, int_fast16_t is a full int here, so "hd" would store
   just 2 of its 4 bytes. */
#define SCNdFAST16 "d"
#define SCNiFAST16 "i"
#define SCNoFAST16 "o"
#define SCNuFAST16 "u"
#define SCNxFAST16 "x"

#define PRIdFAST32 "d"
#define PRIiFAST32 "i"
#define PRIoFAST32 "o"
#define PRIuFAST32 "u"
#define PRIxFAST32 "x"
#define PRIXFAST32 "X"
#define SCNdFAST32 "d"
#define SCNiFAST32 "i"
#define SCNoFAST32 "o"
#define SCNuFAST32 "u"
#define SCNxFAST32 "x"

#define PRIdFAST64 "lld"
#define PRIiFAST64 "lli"
#define PRIoFAST64 "llo"
#define PRIuFAST64 "llu"
#define PRIxFAST64 "llx"
#define PRIXFAST64 "llX"
#define SCNdFAST64 "lld"
#define SCNiFAST64 "lli"
#define SCNoFAST64 "llo"
#define SCNuFAST64 "llu"
#define SCNxFAST64 "llx"

#define PRIdMAX "lld"
#define PRIiMAX "lli"
#define PRIoMAX "llo"
#define PRIuMAX "llu"
#define PRIxMAX "llx"
#define PRIXMAX "llX"
#define SCNdMAX "lld"
#define SCNiMAX "lli"
#define SCNoMAX "llo"
#define SCNuMAX "llu"
#define SCNxMAX "llx"

/* Pointers are 32 bits and intptr_t is int, hence no "l" or "ll". */
#define PRIdPTR "d"
#define PRIiPTR "i"
#define PRIoPTR "o"
#define PRIuPTR "u"
#define PRIxPTR "x"
#define PRIXPTR "X"
#define SCNdPTR "d"
#define SCNiPTR "i"
#define SCNoPTR "o"
#define SCNuPTR "u"
#define SCNxPTR "x"

/* Both members come from one truncating division, so quot * denominator + rem gives back the
   numerator: -7 by 2 is quot -3, rem -1. */
typedef struct {
    intmax_t quot;
    intmax_t rem;
} imaxdiv_t;

/* The most negative intmax_t has no positive counterpart in the type, so callers must exclude it. */
intmax_t imaxabs(intmax_t value) _LIBC_INTTYPES_NOTHROW;
imaxdiv_t imaxdiv(intmax_t numerator, intmax_t denominator) _LIBC_INTTYPES_NOTHROW;
/* A clamped result can equal a genuine INTMAX_MAX or INTMAX_MIN; set errno to 0 before the call
   and test for ERANGE afterwards. */
intmax_t strtoimax(const char *__restrict text, char **__restrict end, int base) _LIBC_INTTYPES_NOTHROW;
/* A minus sign is accepted and negates in the unsigned type: "-1" gives UINTMAX_MAX without a
   range error. */
uintmax_t strtoumax(const char *__restrict text, char **__restrict end, int base) _LIBC_INTTYPES_NOTHROW;
#ifndef __cplusplus
/* In C++ wchar_t is a keyword and cannot be a typedef name; C takes the compiler's own type, which
   matches L"" literals. */
typedef __WCHAR_TYPE__ wchar_t;
#endif
/* Here end points into the wide string, so end - text counts wchar_t elements, not bytes. */
intmax_t wcstoimax(const wchar_t *__restrict text, wchar_t **__restrict end, int base) _LIBC_INTTYPES_NOTHROW;
uintmax_t wcstoumax(const wchar_t *__restrict text, wchar_t **__restrict end,
                    int base) _LIBC_INTTYPES_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

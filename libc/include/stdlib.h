/* <stdlib.h> of the DOS builds. */
#ifndef _LIBC_STDLIB_H
#define _LIBC_STDLIB_H

#include <stddef.h>

#include "_libc_nothrow.h"

#ifdef __cplusplus
extern "C" {
#endif

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1

/* The heap (stdlib/heap.cpp).  malloc(0) returns a distinct pointer;
 * realloc(p, 0) frees p and returns a null pointer; calloc gives a null
 * pointer when count * size overflows; a realloc that fails leaves the
 * block as it was.  Every block is aligned to 2 * sizeof(size_t). */
void *malloc(size_t size) _LIBC_NOTHROW;
void *calloc(size_t count, size_t size) _LIBC_NOTHROW;
void *realloc(void *pointer, size_t size) _LIBC_NOTHROW;
void free(void *pointer) _LIBC_NOTHROW;
/* A block aligned to `alignment`, a power of two (otherwise NULL, EINVAL,
 * as glibc has it), that free and realloc take as any other. */
void *aligned_alloc(size_t alignment, size_t size) _LIBC_NOTHROW;

/* Runs the functions registered with atexit and the destructors of static
 * objects, the last registered first, flushes and closes every stream and
 * ends the program with the status's low 8 bits.  At least 32
 * registrations; atexit returns nonzero when no more can be made. */
__attribute__((noreturn)) void exit(int status) _LIBC_NOTHROW;
int atexit(void (*function)(void)) _LIBC_NOTHROW;

/* Numbers from text (stdlib/strtod.cpp, strtol.cpp, ...), as the "C"
 * locale reads them.  The floating-point ones are correctly rounded for
 * any number of digits; out of range they give HUGE_VAL (or 0 and the
 * smallest values) with ERANGE.  long is 32 bits, long long 64. */
double atof(const char *text) _LIBC_NOTHROW;
int atoi(const char *text) _LIBC_NOTHROW;
long atol(const char *text) _LIBC_NOTHROW;
long long atoll(const char *text) _LIBC_NOTHROW;
double strtod(const char *__restrict text, char **__restrict end) _LIBC_NOTHROW;
float strtof(const char *__restrict text, char **__restrict end) _LIBC_NOTHROW;
long double strtold(const char *__restrict text, char **__restrict end) _LIBC_NOTHROW;
long strtol(const char *__restrict text, char **__restrict end, int base) _LIBC_NOTHROW;
long long strtoll(const char *__restrict text, char **__restrict end, int base) _LIBC_NOTHROW;
unsigned long strtoul(const char *__restrict text, char **__restrict end, int base) _LIBC_NOTHROW;
unsigned long long strtoull(const char *__restrict text, char **__restrict end, int base) _LIBC_NOTHROW;
/* --- The program's abnormal and quick ends (libc/signal, libc/stdlib) ---
 * abort raises SIGABRT; by default the program ends with one line
 * ("PROG: abnormal program termination"), status 3, the streams not
 * flushed.  _Exit ends it at once: no handlers, no flush.  quick_exit runs
 * the at_quick_exit functions, the last registered first (32 at least),
 * then _Exit. */
__attribute__((noreturn)) void abort(void) _LIBC_NOTHROW;
__attribute__((noreturn)) void _Exit(int status) _LIBC_NOTHROW;
__attribute__((noreturn)) void quick_exit(int status) _LIBC_NOTHROW;
int at_quick_exit(void (*function)(void)) _LIBC_NOTHROW;
/* --- end of the abnormal and quick ends --- */
/* ---- sorting, searching, integer arithmetic, random numbers, multibyte
 * characters (stdlib/, newlib's qsort and bsearch) ---- */
typedef struct {
    int quot, rem;
} div_t;
typedef struct {
    long quot, rem;
} ldiv_t;
typedef struct {
    long long quot, rem;
} lldiv_t;

/* rand: xoshiro128** (a 128-bit state; period 2^128 - 1), its top 31
 * bits.  srand(seed) starts the sequence the seed names; without it rand
 * runs as after srand(1). */
#define RAND_MAX 0x7FFFFFFF
/* "C" is the only locale: a character is one byte, ASCII (<wchar.h>). */
#define MB_CUR_MAX ((size_t)1)

/* Quicksort (newlib's, from BSD): at most about log2(count)
 * levels of recursion, so 100,000 elements take under 1 KB of stack. */
void qsort(void *base, size_t count, size_t size, int (*compare)(const void *, const void *));
void *bsearch(const void *key, const void *base, size_t count, size_t size,
              int (*compare)(const void *, const void *));
int rand(void) _LIBC_NOTHROW;
void srand(unsigned seed) _LIBC_NOTHROW;
int abs(int value) _LIBC_NOTHROW __attribute__((const));
long labs(long value) _LIBC_NOTHROW __attribute__((const));
long long llabs(long long value) _LIBC_NOTHROW __attribute__((const));
div_t div(int numerator, int denominator) _LIBC_NOTHROW __attribute__((const));
ldiv_t ldiv(long numerator, long denominator) _LIBC_NOTHROW __attribute__((const));
lldiv_t lldiv(long long numerator, long long denominator) _LIBC_NOTHROW __attribute__((const));
int mblen(const char *bytes, size_t count) _LIBC_NOTHROW;
int mbtowc(wchar_t *__restrict wide, const char *__restrict bytes, size_t count) _LIBC_NOTHROW;
int wctomb(char *bytes, wchar_t wide) _LIBC_NOTHROW;
size_t mbstowcs(wchar_t *__restrict dest, const char *__restrict src, size_t count) _LIBC_NOTHROW;
size_t wcstombs(char *__restrict dest, const wchar_t *__restrict src, size_t count) _LIBC_NOTHROW;
/* ---- end of sorting ... multibyte characters ---- */
/* The environment and the command processor (stdlib/getenv.cpp,
 * stdlib/environ.cpp, stdlib/system.cpp).  getenv gives the value of a
 * variable of the environment DOS gave the program (copied at start-up;
 * names as SET stored them, in capitals), or a null pointer.  system runs
 * a command with %COMSPEC% /C and returns its exit status, or -1 with
 * errno set (ENOENT: no COMSPEC or no such program; ENOMEM; E2BIG: a
 * command longer than a DOS command line); system(NULL) is nonzero when
 * the command processor is there. */
char *getenv(const char *name) _LIBC_NOTHROW;
int system(const char *command) _LIBC_NOTHROW;
#ifndef __STRICT_ANSI__
/* POSIX's list of "NAME=value" strings, ended by a null pointer. */
extern char **environ;
#endif

#ifdef __cplusplus
}
#endif

#endif

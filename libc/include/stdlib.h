/* <stdlib.h> of the DOS builds. */
#ifndef _LIBC_STDLIB_H
#define _LIBC_STDLIB_H

#include <stddef.h>

#ifdef __cplusplus
#define _LIBC_NOTHROW noexcept
extern "C" {
#else
#define _LIBC_NOTHROW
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

#ifdef __cplusplus
}
#endif

#endif

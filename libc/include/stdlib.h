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

/*
 * The functions exit() calls before it ends the program: those registered
 * with atexit and the destructors of static objects, which g++ registers
 * through __cxa_atexit as each object's construction completes.  Both go in
 * one table, so that they run in the reverse order of their registration,
 * as C and C++ require.
 */
#ifndef DOS_RUNTIME_EXIT_HANDLERS_H
#define DOS_RUNTIME_EXIT_HANDLERS_H

#include <stdlib.h>  // atexit: returns 0, or -1 when the table is full

#ifdef __cplusplus
extern "C" {
#endif

/* Entries of the table: C's 32 atexit registrations, with as many again
 * for static destructors beside them. */
#define EXIT_HANDLER_ENTRIES 64

/* What g++ calls to register a static object's destructor: function(argument)
 * at exit.  dso is &__dso_handle; a DOS program is one module, so it goes
 * unused.  Returns 0, or -1 when the table is full. */
int __cxa_atexit(void (*function)(void *), void *argument, void *dso);

/* Calls the registered functions, the last registered first, each once,
 * including any registered while they run. */
void run_exit_handlers(void);

#ifdef __cplusplus
}
#endif

#endif

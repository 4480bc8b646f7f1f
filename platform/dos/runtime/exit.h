/* Ending the program: standard output flushed, then DOS told the status. */
#ifndef DOS_RUNTIME_EXIT_H
#define DOS_RUNTIME_EXIT_H

#ifdef __cplusplus
extern "C" {
#endif

/* The status's low 8 bits become the DOS exit code (the errorlevel).  The
 * start-up calls this with main's result. */
__attribute__((noreturn)) void exit(int status);

#ifdef __cplusplus
}
#endif

#endif

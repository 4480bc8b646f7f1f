// argc and argv for main: what the start-up passes, and the static
// constructor that sets them, in the programs that link it.
#ifndef DOS_STARTUP_ARGUMENTS_H
#define DOS_STARTUP_ARGUMENTS_H

#ifdef __cplusplus
extern "C" {
#endif

// main's argc and argv, which the start-up (crt0.asm, start.asm) passes:
// 0 and a list of only the null pointer, unless dos_arguments has run.
extern int dos_argc;
extern char **dos_argv;

// Sets them from the command line (argv[argc] is a null pointer).
void dos_arguments(void);

#ifdef __cplusplus
}
#endif

#endif

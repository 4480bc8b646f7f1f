// argc and argv for main, when the program links them (the start-up's
// reference is weak).
#ifndef DOS_STARTUP_ARGUMENTS_H
#define DOS_STARTUP_ARGUMENTS_H

#ifdef __cplusplus
extern "C" {
#endif

// Sets *argc and *argv (argv[*argc] is a null pointer).
void dos_arguments(int *argc, char ***argv) __attribute__((weak));

#ifdef __cplusplus
}
#endif

#endif

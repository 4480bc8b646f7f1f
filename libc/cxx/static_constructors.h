/* The start-up's call into the runtime before main: the constructors of
 * static objects. */
#ifndef DOS_RUNTIME_STATIC_CONSTRUCTORS_H
#define DOS_RUNTIME_STATIC_CONSTRUCTORS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Calls the entries of .init_array, which the linker script gathers between
 * __init_array_start and __init_array_end: those with an init_priority
 * first, by priority, then the rest in link order. */
void run_static_constructors(void);

#ifdef __cplusplus
}
#endif

#endif

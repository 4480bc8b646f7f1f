/*
 * The dispositions of the six signals, which signal sets (signal.cpp) and
 * raise and the binding's catchers act on (raise.cpp).  Apart so that a
 * program that only raises or aborts links no catcher of the machine's.
 */
#ifndef LIBC_SIGNAL_TABLE_H
#define LIBC_SIGNAL_TABLE_H

#include <machine_signals.h>
#include <signal.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SIGNAL_COUNT 6

/* SIG_DFL (0) at start-up. */
extern __signal_handler signal_dispositions[SIGNAL_COUNT];

/* The table's slot of `sig`, or -1 for a number that is no signal. */
int signal_slot(int sig);

/* The handler of `sig` called as from raise: raise's, and the binding's
 * catchers' through dos_catch_signal. */
enum signal_outcome signal_deliver(int sig);

#ifdef __cplusplus
}
#endif

#endif

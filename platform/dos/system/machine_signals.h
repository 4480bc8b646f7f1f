/*
 * The machine's events that are signals, between the C library's signal
 * table (libc/signal) and the binding that catches them: Ctrl-C and
 * Ctrl-Break (SIGINT), the divide error (SIGFPE) and, in the DPMI build,
 * the protection, stack and page faults (SIGSEGV).
 */
#ifndef DOS_SYSTEM_MACHINE_SIGNALS_H
#define DOS_SYSTEM_MACHINE_SIGNALS_H

#ifdef __cplusplus
extern "C" {
#endif

/* What the library's delivery (libc/signal: signal_deliver) did with a
 * signal: the catcher ends the program its own way when the disposition is
 * the default (or when a fault's handler returns). */
enum signal_outcome { SIGNAL_DEFAULT, SIGNAL_IGNORED, SIGNAL_HANDLED };

/* The library's delivery, which the binding's catchers call on the
 * program's own stack and segments: the handler of `sig` called as from
 * raise.  Handed to the binding, which calls nothing of the library by
 * name: libraries link one way. */
typedef enum signal_outcome (*signal_delivery)(int sig);

/* The binding's: start catching the machine's event for `sig`, once, and
 * give it to `deliver`; its vectors go back however the program ends.
 * signal() calls it when a disposition other than SIG_DFL is first set for
 * SIGINT, SIGFPE or SIGSEGV.  0, or -1 when the binding could not hook the
 * event (a number with no event of the machine is 0: nothing to catch). */
int dos_catch_signal(int sig, signal_delivery deliver);

#ifdef __cplusplus
}
#endif

#endif

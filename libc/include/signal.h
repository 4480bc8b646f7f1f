/* <signal.h> of the DOS builds (libc/signal).  The numbers are Linux's.
 * Besides raise(): Ctrl-C and Ctrl-Break are SIGINT, a divide error is
 * SIGFPE, and in the 32-bit build a general protection, stack or page
 * fault is SIGSEGV.  A handler is called with the disposition left as it
 * is; it may return (from raise), call exit or longjmp out.  A handler
 * returning from a processor fault, and the default action of a fault,
 * end the program with the one-line report of the exception (status 255);
 * the default action of a raised signal ends it with one line and status 3
 * without flushing the streams (SIGABRT: "abnormal program termination"). */
#ifndef _LIBC_SIGNAL_H
#define _LIBC_SIGNAL_H

#ifdef __cplusplus
#include "_libc_nothrow.h"
#define _LIBC_SIGNAL_NOTHROW _LIBC_NOTHROW
extern "C" {
#else
#define _LIBC_SIGNAL_NOTHROW
#endif

typedef int sig_atomic_t;
typedef void (*__signal_handler)(int);

#define SIG_DFL ((__signal_handler)0)
#define SIG_IGN ((__signal_handler)1)
#define SIG_ERR ((__signal_handler)-1)

#define SIGINT 2
#define SIGILL 4
#define SIGABRT 6
#define SIGFPE 8
#define SIGSEGV 11
#define SIGTERM 15

/* signal of a number outside these six is SIG_ERR with errno EINVAL, and
 * raise of one is -1 with EINVAL. */
__signal_handler signal(int sig, __signal_handler func) _LIBC_SIGNAL_NOTHROW;
int raise(int sig) _LIBC_SIGNAL_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

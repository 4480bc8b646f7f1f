/* SIGCHK: setjmp and longjmp, signal and raise, a real divide by zero as
 * SIGFPE, and the program's ends.  As it is, it prints the lines
 * expected_signals.txt holds, the simulated-PC build's (glibc) among them;
 * built with SIGCHK_CASE (a program of its own for each: SCSEGV, SCQUICK,
 * ...) it does one thing and ends as that one ends:
 *   SEGV    a protection fault caught as SIGSEGV and longjmp'd out of
 *   QUICK   quick_exit(7) after at_quick_exit's functions, not atexit's
 *   EXIT    _Exit(5) after a printf: nothing flushed
 *   ABORT   abort after a printf: one line on the console, status 3
 *   ASSERT  a failed assert: glibc's line, then abort's
 *   TERM    raise(SIGTERM) with the default action
 *   DIVIDE  a divide by zero after signal(SIGFPE, SIG_DFL): the report, 255
 *   RETURN  a divide by zero whose handler returns: the report, 255 */
/* The failing assert must be there whatever the build type. */
#undef NDEBUG
#include <assert.h>
#include <errno.h>
#include <setjmp.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

/* The simulated-PC build is a hosted Linux program; the DOS builds are
 * freestanding. */
/* Linux's signal.h, not the DOS C library's (whose guard is _LIBC_SIGNAL_H):
 * the DOS builds are hosted too, by a compiler that defines __linux__. */
#if defined(__linux__) && !defined(_LIBC_SIGNAL_H)
#define ON_LINUX 1
#else
#define ON_LINUX 0
#endif

static jmp_buf top;
static volatile sig_atomic_t last_signal;
static volatile int zero;

/* After a longjmp out of a handler glibc leaves the signal blocked (setjmp
 * saves no mask); DOS has no mask to restore. */
static void unblock(int sig)
{
#if ON_LINUX
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, NULL);
#else
    (void)sig;
#endif
}

static int depth_reached;
static void descend(int depth, int value)
{
    volatile char frame[64];
    frame[0] = (char)depth;
    depth_reached = depth + frame[0] - depth;
    if (depth == 5)
        longjmp(top, value);
    descend(depth + 1, value);
}

static void setjmp_checks(void)
{
    static const int values[] = {0, 1, 42, -7};
    for (unsigned i = 0; i < sizeof values / sizeof values[0]; i++) {
        volatile int kept = 1000 + (int)i;
        const int got = setjmp(top);
        if (got == 0) {
            kept = 2000 + (int)i; /* a change made after setjmp, seen after longjmp */
            descend(0, values[i]);
        }
        printf("longjmp(%d) from depth %d: setjmp gave %d, kept %d\n", values[i], depth_reached, got, kept);
    }
}

static void remember(int sig) { last_signal = sig; }

static void raise_checks(void)
{
    static const int numbers[] = {SIGINT, SIGILL, SIGABRT, SIGFPE, SIGSEGV, SIGTERM};
    for (unsigned i = 0; i < sizeof numbers / sizeof numbers[0]; i++) {
        const int sig = numbers[i];
        void (*first)(int) = signal(sig, remember);
        last_signal = 0;
        const int result = raise(sig);
        printf("signal %d: first SIG_DFL %d, raise %d, handler saw %d", sig, first == SIG_DFL, result,
               last_signal);
        void (*previous)(int) = signal(sig, SIG_IGN);
        printf(", previous is the handler %d, ignored raise %d", previous == remember, raise(sig));
        printf(", back to SIG_DFL %d\n", signal(sig, SIG_DFL) == SIG_IGN);
    }
    static const int unknown[] = {0, -1, 65, 1000};
    for (unsigned i = 0; i < sizeof unknown / sizeof unknown[0]; i++) {
        errno = 0;
        const int refused = signal(unknown[i], remember) == SIG_ERR;
        printf("signal(%d): SIG_ERR %d errno EINVAL %d\n", unknown[i], refused, errno == EINVAL);
    }
    errno = 0;
    const int result = raise(1000);
    printf("raise(1000): %d errno EINVAL %d\n", result != 0, errno == EINVAL);
}

static void jump_out(int sig)
{
    last_signal = sig;
    longjmp(top, sig);
}

static void divide_checks(void)
{
    signal(SIGFPE, jump_out);
    for (int round = 1; round <= 3; round++) {
        volatile int quotient = 0;
        const int got = setjmp(top);
        if (got == 0) {
            quotient = 100 / zero;
            printf("no fault: %d\n", quotient);
        } else {
            unblock(SIGFPE);
            printf("divide by zero %d: SIGFPE %d, longjmp gave %d\n", round, last_signal == SIGFPE, got);
        }
    }
    signal(SIGFPE, SIG_DFL);
}

static void segv(void)
{
    signal(SIGSEGV, jump_out);
    for (int round = 1; round <= 2; round++) {
        if (setjmp(top) == 0) {
#if ON_LINUX
            *(volatile int *)0 = 1;
#else
            /* A selector past the descriptor tables: general protection. */
            __asm__ volatile("movw $0xFFF8, %%ax\n\tmovw %%ax, %%es" : : : "eax", "memory");
#endif
            printf("no fault\n");
        } else {
            unblock(SIGSEGV);
            printf("protection fault %d: SIGSEGV %d\n", round, last_signal == SIGSEGV);
        }
    }
}

static void quick_second(void)
{
    printf("quick_exit's second, run first\n");
    fflush(stdout);
}
static void quick_first(void)
{
    printf("quick_exit's first, run last\n");
    fflush(stdout);
}
static void not_at_quick_exit(void) { printf("atexit's function: must not run\n"); }

static int same(const char *a, const char *b)
{
    while (*a != 0 && *a == *b)
        a++, b++;
    return *a == *b;
}

static void returns(int sig) { last_signal = sig; }

#ifndef SIGCHK_CASE
#define SIGCHK_CASE ""
#endif

static volatile int one = 1;

int main(void)
{
    const char *what = SIGCHK_CASE;
    if (same(what, "SEGV")) {
        segv();
        return 0;
    }
    if (same(what, "QUICK")) {
        atexit(not_at_quick_exit);
        at_quick_exit(quick_first);
        at_quick_exit(quick_second);
        quick_exit(7);
    }
    if (same(what, "EXIT")) {
        atexit(not_at_quick_exit);
        printf("buffered, never flushed\n");
        _Exit(5);
    }
    if (same(what, "ABORT")) {
        printf("buffered, never flushed\n");
        abort();
    }
    if (same(what, "ASSERT")) {
#line 1000 "sigchk.c"
        assert(one + 1 == 1);
    }
    if (same(what, "TERM"))
        raise(SIGTERM);
    if (same(what, "DIVIDE")) {
        signal(SIGFPE, returns);
        signal(SIGFPE, SIG_DFL);
        printf("%d\n", 100 / zero);
    }
    if (same(what, "RETURN")) {
        signal(SIGFPE, returns);
        printf("%d\n", 100 / zero);
    }
    if (what[0] != 0) {
        printf("%s: still running\n", what);
        return 1;
    }
    setjmp_checks();
    raise_checks();
    divide_checks();
    return 0;
}

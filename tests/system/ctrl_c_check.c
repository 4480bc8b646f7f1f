/* CTRLC: Ctrl-C as SIGINT, the way DOS delivers it: the key put in the
 * BIOS's buffer (INT 16h 05h) and DOS's input status call (INT 21h 0Bh),
 * which takes a waiting Ctrl-C and calls INT 23h.  DOSBox's DOS makes no
 * such check and leaves the key there; the program then takes it and calls
 * INT 23h itself, through the library's gateway, as DOS would from within
 * the call.  A handler that returns lets the program go on, SIG_IGN
 * ignores the key, a handler may longjmp out, and a second Ctrl-C finds
 * everything as the first did.  The simulated-PC build raises SIGINT
 * instead, so its output (glibc's) is the expected one.
 * Built with CTRLC_CASE "DEFAULT" (CTRLCD): a Ctrl-C after SIG_DFL ends the
 * program as DOS ends it, nothing flushed. */
#include <setjmp.h>
#include <signal.h>
#include <stdio.h>

/* Linux's signal.h, not the DOS C library's (whose guard is _LIBC_SIGNAL_H):
 * the DOS builds are hosted too, by a compiler that defines __linux__. */
#if defined(__linux__) && !defined(_LIBC_SIGNAL_H)
#define ON_LINUX 1
#else
#define ON_LINUX 0
#include <platform/hw.h>
#include <platform/pc/bios.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>
#endif

static jmp_buf top;
static volatile sig_atomic_t last_signal;
static volatile int calls;

#if ON_LINUX
static void press_ctrl_c(void) { raise(SIGINT); }

/* glibc leaves the signal blocked after a longjmp out of its handler. */
static void unblock(void)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigprocmask(SIG_UNBLOCK, &set, NULL);
}
#else
static uint16_t interrupt(uint32_t vector, uint16_t ax, uint16_t cx)
{
    interrupt_regs regs = {0};
    regs.ax = ax;
    regs.cx = cx;
    call_real_interrupt(vector, &regs);
    return (regs.flags & FLAG_ZERO) ? 0 : regs.ax;
}

static void press_ctrl_c(void)
{
    const uint16_t ctrl_c_key = 0x2E << 8 | DOS_CTRL_C_CHAR;
    interrupt(INT_KEYBOARD, KEYBOARD_STORE << 8, ctrl_c_key);
    interrupt(INT_DOS, DOS_INPUT_STATUS << 8, 0);
    if (interrupt(INT_KEYBOARD, KEYBOARD_PEEK << 8, 0) == ctrl_c_key) {
        interrupt(INT_KEYBOARD, KEYBOARD_READ << 8, 0);
        interrupt(INT_DOS_CTRL_C, 0, 0);
    }
}

static void unblock(void) { }
#endif

static void remember(int sig)
{
    last_signal = sig;
    calls++;
}

static void jump_out(int sig)
{
    last_signal = sig;
    longjmp(top, 100 + sig);
}

static int same(const char *a, const char *b)
{
    while (*a != 0 && *a == *b)
        a++, b++;
    return *a == *b;
}

#ifndef CTRLC_CASE
#define CTRLC_CASE ""
#endif

int main(void)
{
    if (same(CTRLC_CASE, "DEFAULT")) {
        signal(SIGINT, remember);
        signal(SIGINT, SIG_DFL);
        printf("buffered, never flushed\n");
        press_ctrl_c();
        printf("DEFAULT: still running\n");
        return 1;
    }
    signal(SIGINT, remember);
    for (int round = 1; round <= 3; round++) {
        last_signal = 0;
        press_ctrl_c();
        printf("Ctrl-C %d: handler saw SIGINT %d, calls %d, the program goes on\n", round,
               last_signal == SIGINT, calls);
    }
    signal(SIGINT, SIG_IGN);
    press_ctrl_c();
    printf("ignored: the program goes on, calls still %d\n", calls);
    signal(SIGINT, jump_out);
    for (int round = 1; round <= 2; round++) {
        last_signal = 0;
        const int got = setjmp(top);
        if (got == 0) {
            press_ctrl_c();
            printf("longjmp out %d: the handler did not jump\n", round);
        } else {
            unblock();
            printf("longjmp out %d: setjmp gave %d, SIGINT %d\n", round, got, last_signal == SIGINT);
        }
    }
    signal(SIGINT, remember);
    press_ctrl_c();
    printf("after the longjmps: calls %d, the program goes on\n", calls);
    printf("back to SIG_DFL: previous is the handler %d\n", signal(SIGINT, SIG_DFL) == remember);
    return 0;
}

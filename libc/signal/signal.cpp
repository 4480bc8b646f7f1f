// signal and raise over a table of the six signals' dispositions.  The
// machine's events reach the same table through signal_deliver (the
// binding's catchers, machine_signals.h); raise's default action is the
// one line and status 3 of signal_default.cpp.
#include "signal_default.h"

#include <errno.h>
#include <machine_signals.h>
#include <signal.h>

namespace {

constexpr int signal_numbers[] = {SIGINT, SIGILL, SIGABRT, SIGFPE, SIGSEGV, SIGTERM};
constexpr int signal_count = sizeof signal_numbers / sizeof signal_numbers[0];

__signal_handler dispositions[signal_count];  // SIG_DFL (0) at start-up
bool caught[signal_count];                    // the binding catches its event

int slot_of(int sig)
{
    for (int i = 0; i < signal_count; i++)
        if (signal_numbers[i] == sig)
            return i;
    return -1;
}

bool is_machine_event(int sig) { return sig == SIGINT || sig == SIGFPE || sig == SIGSEGV; }

}  // namespace

extern "C" {

// The handler of `sig` called as from raise: raise's, and the binding's
// catchers' through dos_catch_signal.
signal_outcome signal_deliver(int sig);

__signal_handler signal(int sig, __signal_handler func) noexcept
{
    const int slot = slot_of(sig);
    if (slot < 0 || func == SIG_ERR) {
        errno = EINVAL;
        return SIG_ERR;
    }
    if (func != SIG_DFL && is_machine_event(sig) && !caught[slot]) {
        if (dos_catch_signal(sig, signal_deliver) != 0) {
            errno = EINVAL;
            return SIG_ERR;
        }
        caught[slot] = true;
    }
    const __signal_handler previous = dispositions[slot];
    dispositions[slot] = func;
    return previous;
}

signal_outcome signal_deliver(int sig)
{
    const int slot = slot_of(sig);
    const __signal_handler handler = slot < 0 ? SIG_DFL : dispositions[slot];
    if (handler == SIG_DFL)
        return SIGNAL_DEFAULT;
    if (handler == SIG_IGN)
        return SIGNAL_IGNORED;
    handler(sig);
    return SIGNAL_HANDLED;
}

int raise(int sig) noexcept
{
    if (slot_of(sig) < 0) {
        errno = EINVAL;
        return -1;
    }
    if (signal_deliver(sig) == SIGNAL_DEFAULT)
        signal_default_action(sig);
    return 0;
}
}

// raise, and the delivery the binding's catchers call, over the table of
// the six signals' dispositions; raise's default action is the one line
// and status 3 of signal_default.cpp.
#include "signal_default.h"
#include "signal_table.h"

#include <errno.h>
#include <signal.h>

namespace {

constexpr int signal_numbers[SIGNAL_COUNT] = {SIGINT, SIGILL, SIGABRT, SIGFPE, SIGSEGV, SIGTERM};

}  // namespace

extern "C" {

__signal_handler signal_dispositions[SIGNAL_COUNT];

int signal_slot(int sig)
{
    for (int i = 0; i < SIGNAL_COUNT; i++)
        if (signal_numbers[i] == sig)
            return i;
    return -1;
}

signal_outcome signal_deliver(int sig)
{
    const int slot = signal_slot(sig);
    const __signal_handler handler = slot < 0 ? SIG_DFL : signal_dispositions[slot];
    if (handler == SIG_DFL)
        return SIGNAL_DEFAULT;
    if (handler == SIG_IGN)
        return SIGNAL_IGNORED;
    handler(sig);
    return SIGNAL_HANDLED;
}

int raise(int sig) noexcept
{
    if (signal_slot(sig) < 0) {
        errno = EINVAL;
        return -1;
    }
    if (signal_deliver(sig) == SIGNAL_DEFAULT)
        signal_default_action(sig);
    return 0;
}
}

// signal: a disposition into the table (signal_table.h).  The machine's
// events reach it through the binding's catchers (machine_signals.h),
// started the first time a disposition other than SIG_DFL is set.
#include "signal_table.h"

#include <errno.h>
#include <machine_signals.h>
#include <signal.h>

namespace {

bool caught[SIGNAL_COUNT];  // the binding catches its event

bool is_machine_event(int sig) { return sig == SIGINT || sig == SIGFPE || sig == SIGSEGV; }

}  // namespace

extern "C" __signal_handler signal(int sig, __signal_handler func) noexcept
{
    const int slot = signal_slot(sig);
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
    const __signal_handler previous = signal_dispositions[slot];
    signal_dispositions[slot] = func;
    return previous;
}

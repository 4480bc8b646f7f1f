// abort: SIGABRT raised; when its handler returns (or it is ignored) the
// program ends all the same, with the default action's line and status,
// as C requires of abort.
#include "signal_default.h"

#include <signal.h>
#include <stdlib.h>

extern "C" void abort(void) noexcept
{
    raise(SIGABRT);
    signal_default_action(SIGABRT);
}

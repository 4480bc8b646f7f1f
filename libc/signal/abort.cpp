// abort: SIGABRT raised; when its handler returns (or it is ignored) the
// program ends all the same, with the default action's line and status,
// as C requires of abort.  In a program with its functions' names, the
// line is followed by the caller's and theirs (fault_trace.h).
#include "signal_default.h"
#include "signal_table.h"

#include "os_calls.h"

#include <fault_trace.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>

extern "C" {

void abort_from(const void *frame)
{
    signal_deliver(SIGABRT);
    signal_default_line(SIGABRT);
    const uint32_t *words = static_cast<const uint32_t *>(frame);
    if (dos_fault_trace)
        dos_fault_trace(words[1], words[0], 0);
    dos_exit(SIGNAL_DEFAULT_STATUS);
}

void abort(void) noexcept { abort_from(__builtin_frame_address(0)); }
}

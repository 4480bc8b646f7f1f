// close: the DOS handle, and its entry made as a fresh handle's.
#include "handles.h"

#include "os_calls.h"

#include <unistd.h>

extern "C" {

int close(int fd) noexcept
{
    handle_state *state = handle_entry(fd);
    if (state == nullptr)
        return -1;
    const int32_t closed = dos_close(uint16_t(fd));
    if (closed < 0)
        return io_fail(closed);
    *state = {};
    return 0;
}
}

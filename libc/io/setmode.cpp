// setmode (<io.h>): a descriptor's text mode, O_TEXT or O_BINARY; DOS is
// asked whether the handle is open.
#include "handles.h"

#include "os_calls.h"

#include <errno.h>
#include <fcntl.h>
#include <io.h>

extern "C" {

int setmode(int fd, int mode) noexcept
{
    handle_state *state = handle_entry(fd);
    if (state == nullptr)
        return -1;
    if (mode != O_TEXT && mode != O_BINARY) {
        errno = EINVAL;
        return -1;
    }
    const int32_t information = dos_device_info(uint16_t(fd));
    if (information < 0)
        return io_fail(information);
    const int was = (state->flags & HANDLE_BINARY) ? O_BINARY : O_TEXT;
    if (mode == O_BINARY)
        state->flags |= HANDLE_BINARY;
    else
        state->flags &= uint8_t(~HANDLE_BINARY);
    return was;
}
}

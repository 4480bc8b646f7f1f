// filelength and eof (<io.h>).
#include "file_size.h"
#include "handles.h"

#include <io.h>

extern "C" {

long filelength(int fd) noexcept
{
    if (handle_entry(fd) == nullptr)
        return -1;
    uint32_t position;
    const int32_t size = dos_file_size(uint16_t(fd), position);
    return size < 0 ? io_fail(size) : long(size);
}

// A device's byte read ahead is still to come, however DOS answers.
int eof(int fd) noexcept
{
    handle_state *state = handle_entry(fd);
    if (state == nullptr)
        return -1;
    if (state->flags & HANDLE_AT_CTRL_Z)
        return 1;
    uint32_t position;
    const int32_t size = dos_file_size(uint16_t(fd), position);
    if (size < 0)
        return io_fail(size);
    return position >= uint32_t(size) && !(state->flags & HANDLE_BYTE_AHEAD);
}
}

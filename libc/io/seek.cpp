// lseek and tell over INT 21h 42h.  DOS would move to a position before
// the start (its arithmetic wraps); that is EINVAL here, the position left
// as it was.  A move forgets a text read's Ctrl-Z and a device's byte
// read ahead.
#include "handles.h"

#include "os_calls.h"

#include <errno.h>
#include <io.h>
#include <platform/pc/dos.h>
#include <unistd.h>

namespace {

// Positions past this are before the start, as off_t reads them.
constexpr uint32_t last_position = 0x7FFFFFFF;

}  // namespace

extern "C" {

off_t lseek(int fd, off_t offset, int origin) noexcept
{
    handle_state *state = handle_entry(fd);
    if (state == nullptr)
        return -1;
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) {
        errno = EINVAL;
        return -1;
    }
    if (origin == SEEK_SET && offset < 0) {
        errno = EINVAL;
        return -1;
    }
    uint32_t before = 0;
    if (offset < 0) {
        const int32_t asked = dos_seek(uint16_t(fd), 0, DOS_SEEK_CURRENT, &before);
        if (asked < 0)
            return io_fail(asked);
    }
    uint32_t position;
    const int32_t moved = dos_seek(uint16_t(fd), int32_t(offset), uint8_t(origin), &position);
    if (moved < 0)
        return io_fail(moved);
    if (position > last_position) {
        dos_seek(uint16_t(fd), int32_t(before), DOS_SEEK_START, &position);
        errno = EINVAL;
        return -1;
    }
    state->flags &= uint8_t(~(HANDLE_AT_CTRL_Z | HANDLE_BYTE_AHEAD));
    return off_t(position);
}

long tell(int fd) noexcept { return lseek(fd, 0, SEEK_CUR); }
}

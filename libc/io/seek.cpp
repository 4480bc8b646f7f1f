// lseek and tell over INT 21h 42h.  A move to before the start is EINVAL,
// the position left as it was: DOS's own arithmetic would wrap, and DOSBox
// goes to the end of the file instead, so a move back from the position or
// the end is worked out here and made from the start.  A move forgets a
// text read's Ctrl-Z and a device's byte read ahead.
#include "file_size.h"
#include "handles.h"

#include "os_calls.h"

#include <errno.h>
#include <io.h>
#include <platform/pc/dos.h>
#include <unistd.h>

namespace {

// Where a move back from the position or the end goes: 0 and `target`,
// a negative DOS error, or 1 when it would be before the start.
int32_t target_of_move_back(int fd, off_t offset, int origin, uint32_t &target)
{
    uint32_t position;
    const int32_t size = dos_file_size(uint16_t(fd), position);
    if (size < 0)
        return size;
    const uint32_t base = origin == SEEK_CUR ? position : uint32_t(size);
    const uint32_t back = 0u - uint32_t(offset);
    if (back > base)
        return 1;
    target = base - back;
    return 0;
}

}  // namespace

extern "C" {

off_t lseek(int fd, off_t offset, int origin) noexcept
{
    handle_state *state = handle_entry(fd);
    if (state == nullptr)
        return -1;
    if ((origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) ||
        (origin == SEEK_SET && offset < 0)) {
        errno = EINVAL;
        return -1;
    }
    if (offset < 0) {
        uint32_t target;
        const int32_t found = target_of_move_back(fd, offset, origin, target);
        if (found < 0)
            return io_fail(found);
        if (found > 0) {
            errno = EINVAL;
            return -1;
        }
        offset = off_t(target);
        origin = SEEK_SET;
    }
    uint32_t position;
    const int32_t moved = dos_seek(uint16_t(fd), int32_t(offset), uint8_t(origin), &position);
    if (moved < 0)
        return io_fail(moved);
    state->flags &= uint8_t(~(HANDLE_AT_CTRL_Z | HANDLE_BYTE_AHEAD));
    return off_t(position);
}

long tell(int fd) noexcept { return lseek(fd, 0, SEEK_CUR); }
}

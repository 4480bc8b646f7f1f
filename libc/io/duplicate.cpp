// dup and dup2 over INT 21h 45h and 46h: the new handle shares the file
// and its position, and gets the old one's text mode and O_APPEND.
#include "handles.h"

#include "os_calls.h"

#include <errno.h>
#include <unistd.h>

namespace {

// What the new descriptor inherits: not a read's end mark or byte ahead,
// which stay with the reads of the old one.  The checks of dosbox_guards.h
// are made again, on the old one's drive.
void inherit(handle_state &to, const handle_state &from)
{
    to = {};
    to.flags = uint8_t(from.flags & (HANDLE_BINARY | HANDLE_APPEND));
    to.drive = from.drive;
}

}  // namespace

extern "C" {

int dup(int fd) noexcept
{
    handle_state *from = handle_entry(fd);
    if (from == nullptr)
        return -1;
    const int32_t handle = dos_duplicate(uint16_t(fd));
    if (handle < 0)
        return io_fail(handle);
    handle_state *to = handle_entry(handle);
    if (to == nullptr) {
        dos_close(uint16_t(handle));
        errno = EMFILE;
        return -1;
    }
    inherit(*to, *from);
    return handle;
}

int dup2(int fd, int to) noexcept
{
    handle_state *from = handle_entry(fd);
    if (from == nullptr)
        return -1;
    handle_state *target = handle_entry(to);
    if (target == nullptr)
        return -1;
    if (fd == to) {
        const int32_t information = dos_device_info(uint16_t(fd));
        return information < 0 ? io_fail(information) : to;
    }
    const int32_t made = dos_force_duplicate(uint16_t(fd), uint16_t(to));
    if (made < 0)
        return io_fail(made);
    inherit(*target, *from);
    return to;
}
}

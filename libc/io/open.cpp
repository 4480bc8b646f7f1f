// open and creat: the DOS handle for the name and the flags of <fcntl.h>,
// with the handle's text mode and O_APPEND kept in its entry (handles.h).
#include "handles.h"

#include "dos_name.h"
#include "dosbox_guards.h"
#include "os_calls.h"

#include <errno.h>
#include <fcntl.h>
#include <platform/pc/dos.h>
#include <stdarg.h>
#include <sys/stat.h>

namespace {

constexpr int known_flags = O_ACCMODE | O_APPEND | O_CREAT | O_TRUNC | O_EXCL | O_TEXT | O_BINARY;

bool flags_valid(int flags)
{
    return (flags & ~known_flags) == 0 && (flags & O_ACCMODE) != O_ACCMODE &&
        (flags & (O_TEXT | O_BINARY)) != (O_TEXT | O_BINARY);
}

// A file made without S_IWRITE is read-only for every later open; the
// handle that made it still writes.
int32_t make(const char *path, int flags, mode_t mode)
{
    const uint8_t attributes = (mode & S_IWRITE) ? 0 : DOS_ATTRIBUTE_READ_ONLY;
    if (flags & O_EXCL)
        return dos_create_new(path, attributes);
    return dos_create_with_attributes(path, attributes);
}

int32_t open_handle(const char *path, int flags, mode_t mode)
{
    const bool creating = flags & O_CREAT;
    if (creating && (flags & (O_EXCL | O_TRUNC)))
        return make(path, flags, mode);
    const int32_t handle = dos_open(path, uint8_t(flags & O_ACCMODE));
    if (handle == -DOS_ERR_FILE_NOT_FOUND && creating)
        return make(path, flags, mode);
    // DOS cuts a file at the position by a write of 0 bytes.
    if (handle >= 0 && (flags & O_TRUNC) && (flags & O_ACCMODE) != O_RDONLY) {
        const int32_t cut = dos_file_write(uint16_t(handle), "", 0);
        if (cut < 0) {
            dos_close(uint16_t(handle));
            return cut;
        }
    }
    return handle;
}

}  // namespace

extern "C" {

int open(const char *path, int flags, ...) noexcept
{
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (!flags_valid(flags)) {
        errno = EINVAL;
        return -1;
    }
    if (!dos_name_usable(path))
        return -1;
    const int32_t handle = open_handle(path, flags, mode);
    if (handle < 0)
        return io_fail(handle);
    if (handle >= IO_HANDLES) {
        dos_close(uint16_t(handle));
        errno = EMFILE;
        return -1;
    }
    const int text = flags & (O_TEXT | O_BINARY) ? flags & O_TEXT : _fmode & O_TEXT;
    handle_state &state = *handle_entry(handle);
    state = {};
    if (!text)
        state.flags |= HANDLE_BINARY;
    if (flags & O_APPEND)
        state.flags |= HANDLE_APPEND;
    state.drive = name_drive(path);
    return handle;
}

int creat(const char *path, mode_t mode) noexcept { return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode); }
}

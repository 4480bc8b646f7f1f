// The table of handle states (handles.h) and the errors of the low-level
// file functions.
#include "handles.h"

#include "stream.h"

#include <errno.h>
#include <platform/pc/dos.h>

namespace {

handle_state states[IO_HANDLES];

}  // namespace

handle_state *handle_entry(int fd)
{
    if (fd < 0 || fd >= IO_HANDLES) {
        errno = EBADF;
        return nullptr;
    }
    return &states[fd];
}

int io_fail(int32_t dos_result)
{
    errno = errno_from_dos(dos_result);
    return -1;
}

int io_transfer_fail(int32_t dos_result)
{
    if (dos_result != -DOS_ERR_ACCESS_DENIED)
        return io_fail(dos_result);
    errno = EBADF;
    return -1;
}

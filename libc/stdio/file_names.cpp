// remove and rename by name, through INT 21h 41h and 56h.  DOS refuses to
// rename onto an existing file with "access denied"; that case is told
// apart (the new name opens) and reported as EEXIST.
#include "stream.h"

#include "dos_name.h"
#include "os_calls.h"

#include <errno.h>
#include <platform/pc/dos.h>

namespace {

bool exists(const char *path)
{
    const int32_t handle = dos_open(path, DOS_OPEN_READ);
    if (handle < 0)
        return false;
    dos_close(uint16_t(handle));
    return true;
}

}  // namespace

extern "C" {

int remove(const char *path)
{
    if (!dos_name_usable(path))
        return -1;
    const int32_t result = dos_delete(path);
    if (result < 0) {
        errno = errno_from_dos(result);
        return -1;
    }
    return 0;
}

int rename(const char *from, const char *to)
{
    if (!dos_name_usable(from) || !dos_name_usable(to))
        return -1;
    const int32_t result = dos_rename(from, to);
    if (result < 0) {
        errno = result == -DOS_ERR_ACCESS_DENIED && exists(to) ? EEXIST : errno_from_dos(result);
        return -1;
    }
    return 0;
}
}

// access: whether the name exists, and for W_OK whether it is not
// read-only; DOS has nothing else to refuse.
#include "directory_entry.h"

#include <errno.h>
#include <platform/pc/dos.h>
#include <unistd.h>

extern "C" {

int access(const char *path, int mode) noexcept
{
    if ((mode & ~(R_OK | W_OK | X_OK)) != 0) {
        errno = EINVAL;
        return -1;
    }
    dos_found_file entry;
    if (directory_entry(path, entry) != 0)
        return -1;
    if ((mode & W_OK) && (entry.attributes & DOS_ATTRIBUTE_READ_ONLY)) {
        errno = EACCES;
        return -1;
    }
    return 0;
}
}

// The checks every name passes before a DOS call: the DPMI build copies it
// into a transfer buffer of its own size, DOS misreads an empty one, and
// some DOSes (DOSBox's) create a file called "*" rather than refuse it.
#include "dos_name.h"

#include <errno.h>
#include <platform/pc/dos.h>
#include <stdio.h>
#include <string.h>

// The DPMI build's transfer buffer holds rename's second name at
// DOS_PATH_BYTES: a name that passes here must fit before it.
static_assert(FILENAME_MAX <= DOS_PATH_BYTES, "a checked name fits its transfer-buffer slot");

static bool has_wildcards(const char *path)
{
    for (; *path != '\0'; path++)
        if (*path == '*' || *path == '?')
            return true;
    return false;
}

bool dos_name_usable(const char *path)
{
    if (path == nullptr) {
        errno = EINVAL;
        return false;
    }
    if (path[0] == '\0' || has_wildcards(path)) {
        errno = ENOENT;
        return false;
    }
    if (strnlen(path, FILENAME_MAX) < FILENAME_MAX)
        return true;
    errno = ENAMETOOLONG;
    return false;
}

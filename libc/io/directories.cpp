// mkdir, rmdir, chdir and unlink by name.  DOS refuses to make a directory
// whose name is taken with "access denied"; that case is told apart (the
// name has an entry) and reported as EEXIST.
#include "directory_entry.h"
#include "handles.h"

#include "dos_name.h"
#include "os_calls.h"

#include <errno.h>
#include <platform/pc/dos.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int by_name(const char *path, int32_t (*call)(const char *))
{
    if (!dos_name_usable(path))
        return -1;
    const int32_t result = call(path);
    return result < 0 ? io_fail(result) : 0;
}

}  // namespace

extern "C" {

int mkdir(const char *path, mode_t) noexcept
{
    if (!dos_name_usable(path))
        return -1;
    const int32_t made = dos_make_directory(path);
    if (made == 0)
        return 0;
    dos_found_file entry;
    if (made == -DOS_ERR_ACCESS_DENIED && directory_entry(path, entry) == 0) {
        errno = EEXIST;
        return -1;
    }
    return io_fail(made);
}

int rmdir(const char *path) noexcept { return by_name(path, dos_remove_directory); }

int chdir(const char *path) noexcept { return by_name(path, dos_change_directory); }

int unlink(const char *path) noexcept { return by_name(path, dos_delete); }
}

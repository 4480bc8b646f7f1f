// stat and fstat: a struct stat from DOS's directory entry (stat) or from
// the handle, its device information, size and last write (fstat).
#include "directory_entry.h"
#include "file_size.h"
#include "file_time.h"
#include "handles.h"

#include <platform/pc/dos.h>
#include <sys/stat.h>

namespace {

// Each permission is granted to owner, group and others alike, since DOS keeps one read-only
// attribute and no owners.
constexpr mode_t readable = S_IRUSR | S_IRGRP | S_IROTH;
constexpr mode_t writable = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t executable = S_IXUSR | S_IXGRP | S_IXOTH;

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// DOS runs .COM, .EXE and .BAT files.
bool runs(const char *name)
{
    // The last dot wins, so a name with several is judged by its final part; one with none cannot
    // run.
    const char *dot = nullptr;
    for (const char *c = name; *c != '\0'; c++)
        if (*c == '.')
            dot = c;
    if (dot == nullptr)
        return false;
    static const char extensions[][4] = {"COM", "EXE", "BAT"};
    for (const char *extension : extensions) {
        unsigned i = 0;
        // A short extension stops at its NUL: for "X.C" the C matches, the NUL differs from O, and
        // i stays 1. So dot[4] is read only after three matches, and there rejects a longer
        // extension.
        while (i < 3 && upper(dot[1 + i]) == extension[i])
            i++;
        if (i == 3 && dot[4] == '\0')
            return true;
    }
    return false;
}

// Clears the whole struct first, so fields not set here read 0. The one time given, that of the
// last write, serves as all three.
void fill(struct stat *status, uint8_t drive, mode_t mode, uint32_t size, time_t written)
{
    *status = {};
    status->st_dev = status->st_rdev = drive;
    status->st_mode = mode;
    status->st_nlink = 1;
    status->st_size = off_t(size);
    status->st_atime = status->st_mtime = status->st_ctime = written;
}

}  // namespace

extern "C" {

int stat(const char *path, struct stat *status) noexcept
{
    dos_found_file entry;
    if (directory_entry(path, entry) != 0)
        return -1;
    const bool directory = entry.attributes & DOS_ATTRIBUTE_DIRECTORY;
    mode_t mode = (directory ? S_IFDIR : S_IFREG) | readable;
    if (!(entry.attributes & DOS_ATTRIBUTE_READ_ONLY))
        mode |= writable;
    // A directory gets the execute bits whatever its name; a read-only .EXE ends as r-xr-xr-x.
    if (directory || runs(entry.name))
        mode |= executable;
    fill(status, drive_of(path), mode, directory ? 0 : entry.size, time_from_dos(entry.date, entry.time));
    return 0;
}

// A handle does not tell a file's attributes: it is taken as writable.
int fstat(int fd, struct stat *status) noexcept
{
    if (handle_entry(fd) == nullptr)
        return -1;
    const int32_t information = dos_device_info(uint16_t(fd));
    if (information < 0)
        return io_fail(information);
    // Devices leave here, before the seeks and the file time call, with size, drive and times 0.
    if (information & DOS_DEVICE_IS_DEVICE) {
        fill(status, 0, S_IFCHR | readable | writable, 0, 0);
        return 0;
    }
    uint32_t position;
    const int32_t size = dos_file_size(uint16_t(fd), position);
    if (size < 0)
        return io_fail(size);
    uint16_t date, time;
    const int32_t asked = dos_get_file_time(uint16_t(fd), &date, &time);
    if (asked < 0)
        return io_fail(asked);
    // For a disk file the same information word carries the drive number. With no name to test,
    // the mode below has no execute bits, even for a program.
    const uint8_t drive = uint8_t(information & DOS_DEVICE_DRIVE);
    fill(status, drive, S_IFREG | readable | writable, uint32_t(size), time_from_dos(date, time));
    return 0;
}
}

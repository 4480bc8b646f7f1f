// directory_entry and drive_of (directory_entry.h).  A root, "C:\" or
// "\", has no entry for find-first to give, nor does "." or ".." on every
// DOS; those are directories when DOS can name the drive's current
// directory, or when INT 21h 43h calls them one.
#include "directory_entry.h"

#include "dos_name.h"
#include "handles.h"

#include <errno.h>
#include <platform/pc/dos.h>

namespace {

constexpr uint8_t everything = DOS_ATTRIBUTE_HIDDEN | DOS_ATTRIBUTE_SYSTEM | DOS_ATTRIBUTE_DIRECTORY;

bool has_drive(const char *path) { return path[0] != '\0' && path[1] == ':'; }

bool separator(char c) { return c == '\\' || c == '/'; }

// "C:", "C:\", "\", "/": the root or the current directory of a drive.
bool names_a_root(const char *path)
{
    const char *rest = has_drive(path) ? path + 2 : path;
    return rest[0] == '\0' || (separator(rest[0]) && rest[1] == '\0');
}

// The drive given (1 for A:) or 0 for the current one, as function 47h
// takes it.
uint8_t drive_number(const char *path)
{
    if (!has_drive(path))
        return 0;
    const char letter = char(path[0] & ~0x20);  // upper case
    return uint8_t(letter - 'A' + 1);
}

bool a_directory_without_entry(const char *path)
{
    char directory[DOS_DIRECTORY_BYTES];
    if (names_a_root(path))
        return drive_number(path) <= 26 && dos_current_directory(drive_number(path), directory) == 0;
    const int32_t attributes = dos_get_attributes(path);
    return attributes >= 0 && (attributes & DOS_ATTRIBUTE_DIRECTORY);
}

}  // namespace

uint8_t drive_of(const char *path)
{
    return has_drive(path) ? uint8_t(drive_number(path) - 1) : dos_get_drive();
}

int directory_entry(const char *path, dos_found_file &entry)
{
    if (!dos_name_usable(path))
        return -1;
    const int32_t found =
        names_a_root(path) ? -DOS_ERR_FILE_NOT_FOUND : dos_find_first(path, everything, &entry);
    if (found == 0)
        return 0;
    if (a_directory_without_entry(path)) {
        entry = {};
        entry.attributes = DOS_ATTRIBUTE_DIRECTORY;
        return 0;
    }
    return io_fail(found);
}

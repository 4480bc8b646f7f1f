// getcwd: the current drive's letter and its current directory (INT 21h
// 19h and 47h), "C:\" and then what DOS names.
#include "handles.h"

#include "os_calls.h"

#include <errno.h>
#include <platform/pc/dos.h>
#include <stdlib.h>
#include <unistd.h>

extern "C" {

char *getcwd(char *buffer, size_t size) noexcept
{
    if (buffer != nullptr && size == 0) {
        errno = EINVAL;
        return nullptr;
    }
    char directory[DOS_DIRECTORY_BYTES];
    const int32_t asked = dos_current_directory(0, directory);
    if (asked < 0) {
        io_fail(asked);
        return nullptr;
    }
    size_t length = 0;
    while (directory[length] != '\0')
        length++;
    const size_t needed = 3 + length + 1;  // "C:\", the directory, its NUL
    if (size != 0 && size < needed) {
        errno = ERANGE;
        return nullptr;
    }
    if (buffer == nullptr) {
        buffer = static_cast<char *>(malloc(size != 0 ? size : needed));
        if (buffer == nullptr) {
            errno = ENOMEM;
            return nullptr;
        }
    }
    buffer[0] = char('A' + dos_get_drive());
    buffer[1] = ':';
    buffer[2] = '\\';
    for (size_t i = 0; i <= length; i++)
        buffer[3 + i] = directory[i];
    return buffer;
}
}

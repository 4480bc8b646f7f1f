// DOS error codes as errno values: each code a file call can meet, the
// rest as EIO.
#include "stream.h"

#include <errno.h>
#include <platform/pc/dos.h>

namespace {

struct error_pair {
    uint8_t dos;
    // A value over 255 in the table below would not compile, since braces refuse a narrowing
    // constant.
    uint8_t error;
};

constexpr error_pair pairs[] = {
    {DOS_ERR_INVALID_FUNCTION, EINVAL}, {DOS_ERR_FILE_NOT_FOUND, ENOENT},
    {DOS_ERR_PATH_NOT_FOUND, ENOENT},   {DOS_ERR_TOO_MANY_OPEN_FILES, EMFILE},
    {DOS_ERR_ACCESS_DENIED, EACCES},    {DOS_ERR_INVALID_HANDLE, EBADF},
    {DOS_ERR_NO_MEMORY, ENOMEM},        {DOS_ERR_INVALID_ACCESS, EINVAL},
    {DOS_ERR_INVALID_DRIVE, ENOENT},    {DOS_ERR_CURRENT_DIRECTORY, EACCES},
    {DOS_ERR_NOT_SAME_DEVICE, EXDEV},   {DOS_ERR_NO_MORE_FILES, ENOENT},
    {DOS_ERR_WRITE_PROTECTED, EROFS},   {DOS_ERR_SHARING_VIOLATION, EACCES},
    {DOS_ERR_LOCK_VIOLATION, EACCES},   {DOS_ERR_FILE_EXISTS, EEXIST},
};

}  // namespace

// The DOS code comes in negated: -2, file not found, matches the entry for 2 and gives ENOENT.
// Zero or a positive result matches no entry and gives EIO, so call this only after a failure.
int errno_from_dos(int32_t result)
{
    for (const error_pair &p : pairs)
        if (-result == p.dos)
            return p.error;
    return EIO;
}

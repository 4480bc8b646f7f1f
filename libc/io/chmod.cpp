// chmod: the read-only attribute from S_IWUSR (INT 21h 43h), the file's
// other attributes kept.
#include "handles.h"

#include "dos_name.h"
#include "os_calls.h"

#include <platform/pc/dos.h>
#include <sys/stat.h>

namespace {

// What function 43h sets: not the directory or volume bits.
constexpr uint8_t settable =
    DOS_ATTRIBUTE_READ_ONLY | DOS_ATTRIBUTE_HIDDEN | DOS_ATTRIBUTE_SYSTEM | DOS_ATTRIBUTE_ARCHIVE;

}  // namespace

extern "C" {

int chmod(const char *path, mode_t mode) noexcept
{
    if (!dos_name_usable(path))
        return -1;
    const int32_t attributes = dos_get_attributes(path);
    if (attributes < 0)
        return io_fail(attributes);
    uint8_t wanted = uint8_t(attributes & settable & ~DOS_ATTRIBUTE_READ_ONLY);
    if (!(mode & S_IWUSR))
        wanted |= DOS_ATTRIBUTE_READ_ONLY;
    const int32_t set = dos_set_attributes(path, wanted);
    return set < 0 ? io_fail(set) : 0;
}
}

// The checks of dosbox_guards.h.
#include "dosbox_guards.h"

#include "file_size.h"
#include "os_calls.h"

#include <platform/pc/dos.h>

uint8_t name_drive(const char *path)
{
    const char letter = char(path[0] | 0x20);  // lower case
    if (letter < 'a' || letter > 'z' || path[1] != ':')
        return 0;
    return uint8_t(letter - 'a' + 1);
}

bool first_write_finds_no_cluster(uint16_t handle, uint8_t drive)
{
    if (dos_free_clusters(drive) != 0)
        return false;
    // A device, or a file with clusters of its own, still takes bytes.
    const int32_t information = dos_device_info(handle);
    if (information < 0 || (information & DOS_DEVICE_IS_DEVICE))
        return false;
    uint32_t position;
    return dos_file_size(handle, position) == 0;
}

bool is_nul_device(int32_t device_information)
{
    constexpr int32_t nul = DOS_DEVICE_IS_DEVICE | DOS_DEVICE_IS_NUL;
    return device_information >= 0 && (device_information & nul) == nul;
}

// dos_file_size (file_size.h).
#include "file_size.h"

#include "os_calls.h"

#include <platform/pc/dos.h>

// The order matters: the first seek saves the position the last one restores, so a failed move to
// the end returns early with nothing to undo.
int32_t dos_file_size(uint16_t handle, uint32_t &position)
{
    const int32_t asked = dos_seek(handle, 0, DOS_SEEK_CURRENT, &position);
    if (asked < 0)
        return asked;
    uint32_t size;
    const int32_t moved = dos_seek(handle, 0, DOS_SEEK_END, &size);
    if (moved < 0)
        return moved;
    uint32_t back;
    const int32_t returned = dos_seek(handle, int32_t(position), DOS_SEEK_START, &back);
    return returned < 0 ? returned : int32_t(size);
}

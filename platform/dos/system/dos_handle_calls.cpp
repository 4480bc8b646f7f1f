// dos_open, dos_create, dos_delete, dos_close, dos_seek and dos_device_info
// (os_calls.h): the same registers in every DOS binding, through the
// binding's dos_int21 and dos_int21_by_name (dos_int21.h).
#include "dos_int21.h"
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/pc/dos.h>

extern "C" {

// `access` travels in AL; the result is the new handle from AX, or minus the DOS error code.
int32_t dos_open(const char *path, uint8_t access) { return dos_int21_by_name(DOS_OPEN, access, path); }

int32_t dos_create(const char *path) { return dos_int21_by_name(DOS_CREATE, 0, path); }

int32_t dos_delete(const char *path)
{
    const int32_t result = dos_int21_by_name(DOS_DELETE, 0, path);
    return result < 0 ? result : 0;
}

int32_t dos_close(uint16_t handle)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_CLOSE);
    regs.bx = handle;
    const int32_t result = dos_int21(regs);
    return result < 0 ? result : 0;
}

int32_t dos_seek(uint16_t handle, int32_t offset, uint8_t origin, uint32_t *position)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_SEEK, origin);
    regs.bx = handle;
    // DOS takes the signed offset in CX:DX, high word in CX. Going through uint32_t keeps a
    // negative offset's bits: -2 gives CX = 0xFFFF and DX = 0xFFFE.
    regs.cx = uint16_t(uint32_t(offset) >> 16);
    regs.dx = uint16_t(offset);
    const int32_t result = dos_int21(regs);
    // `*position` is written only on success. The new position comes back in DX:AX, so `result`,
    // which is AX alone, holds just its low word.
    if (result < 0)
        return result;
    *position = (uint32_t(regs.dx) << 16) | regs.ax;
    return 0;
}

int32_t dos_device_info(uint16_t handle)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_IOCTL, DOS_IOCTL_GET_INFO);
    regs.bx = handle;
    const int32_t result = dos_int21(regs);
    // The device information word is in DX; being unsigned, it stays non-negative when widened.
    return result < 0 ? result : regs.dx;
}
}

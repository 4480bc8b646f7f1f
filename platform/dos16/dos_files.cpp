// The runtime's DOS file calls in real mode: INT 21h through the gateway,
// buffers and names by their offset in DS (the .COM's one segment; ES is
// the same segment, for rename's second name).  Before the first of them
// the program's INT 24h handler goes in (critical_error.cpp), so that a
// critical error fails the call instead of asking the user.
#include "critical_error.h"
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/hw.h>
#include <platform/pc/dos.h>

namespace {

uint16_t near_offset(const void *p) { return uint16_t(reinterpret_cast<uintptr_t>(p)); }

// INT 21h; AX, or minus the error code DOS returned with carry.
int32_t dos_call(interrupt_regs &regs)
{
    critical_errors_fail();
    call_real_interrupt(INT_DOS, &regs);
    return regs.carry ? -int32_t(regs.ax) : int32_t(regs.ax);
}

int32_t by_name(uint8_t function, uint8_t low, const char *path, uint16_t cx = 0)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(function, low);
    regs.cx = cx;
    regs.dx = near_offset(path);
    return dos_call(regs);
}

int32_t transfer(uint8_t function, uint16_t handle, const void *bytes, uint16_t length)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(function);
    regs.bx = handle;
    regs.cx = length;
    regs.dx = near_offset(bytes);
    return dos_call(regs);
}

}  // namespace

extern "C" {

int32_t dos_write(uint16_t handle, const void *bytes, uint16_t length)
{
    return transfer(DOS_WRITE, handle, bytes, length);
}

int32_t dos_read(uint16_t handle, void *bytes, uint16_t length)
{
    return transfer(DOS_READ, handle, bytes, length);
}

int32_t dos_open(const char *path, uint8_t access) { return by_name(DOS_OPEN, access, path); }

int32_t dos_create(const char *path) { return by_name(DOS_CREATE, 0, path); }

int32_t dos_delete(const char *path)
{
    const int32_t result = by_name(DOS_DELETE, 0, path);
    return result < 0 ? result : 0;
}

int32_t dos_close(uint16_t handle)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_CLOSE);
    regs.bx = handle;
    const int32_t result = dos_call(regs);
    return result < 0 ? result : 0;
}

int32_t dos_seek(uint16_t handle, int32_t offset, uint8_t origin, uint32_t *position)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_SEEK, origin);
    regs.bx = handle;
    regs.cx = uint16_t(uint32_t(offset) >> 16);
    regs.dx = uint16_t(offset);
    const int32_t result = dos_call(regs);
    if (result < 0)
        return result;
    *position = (uint32_t(regs.dx) << 16) | regs.ax;
    return 0;
}

int32_t dos_rename(const char *from, const char *to)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_RENAME);
    regs.dx = near_offset(from);
    regs.di = near_offset(to);
    const int32_t result = dos_call(regs);
    return result < 0 ? result : 0;
}
}

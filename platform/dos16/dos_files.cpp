// The runtime's DOS file calls in real mode: INT 21h through the gateway
// (dos_int21.h's two, for the calls of dos_handle_calls.cpp as well), the
// reads, writes and rename; buffers and names by their offset in DS (the .COM's one segment; ES is
// the same segment, for rename's second name).  Before the first call by
// name (every handle of the program's own comes from one) the program's
// INT 24h handler goes in (critical_error.cpp), so that a critical error
// fails the call instead of asking the user; a program that only prints
// leaves INT 24h alone.
#include "critical_error.h"
#include "dos_int21.h"
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/hw.h>
#include <platform/pc/dos.h>

namespace {

uint16_t near_offset(const void *p) { return uint16_t(reinterpret_cast<uintptr_t>(p)); }

int32_t transfer(uint8_t function, uint16_t handle, const void *bytes, uint16_t length)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(function);
    regs.bx = handle;
    regs.cx = length;
    regs.dx = near_offset(bytes);
    return dos_int21(regs);
}

}  // namespace

int32_t dos_int21(interrupt_regs &regs)
{
    call_real_interrupt(INT_DOS, &regs);
    return regs.carry ? -int32_t(regs.ax) : int32_t(regs.ax);
}

int32_t dos_int21_by_name(uint8_t function, uint8_t low, const char *path)
{
    critical_errors_fail();
    interrupt_regs regs = {};
    regs.ax = dos_function(function, low);
    regs.dx = near_offset(path);
    return dos_int21(regs);
}

extern "C" {

int32_t dos_file_write(uint16_t handle, const void *bytes, uint16_t length)
{
    return transfer(DOS_WRITE, handle, bytes, length);
}

int32_t dos_file_read(uint16_t handle, void *bytes, uint16_t length)
{
    return transfer(DOS_READ, handle, bytes, length);
}

int32_t dos_rename(const char *from, const char *to)
{
    critical_errors_fail();
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_RENAME);
    regs.dx = near_offset(from);
    regs.di = near_offset(to);
    const int32_t result = dos_int21(regs);
    return result < 0 ? result : 0;
}
}

// The runtime's DOS file calls in real mode: INT 21h through the gateway
// (dos_int21.h's three, for the calls of dos_handle_calls.cpp and the rest
// of the system layer as well), the reads, writes, rename, the current
// directory and find-first; buffers and names by their offset in DS (the
// .COM's one segment; ES is the same segment, for rename's second name).  Before the first call by
// name (every handle of the program's own comes from one) the program's
// INT 24h handler goes in (critical_error.cpp), so that a critical error
// fails the call instead of asking the user; a program that only prints
// leaves INT 24h alone.
#include "critical_error.h"
#include "dos_found_file.h"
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

int32_t dos_int21_with_name(interrupt_regs &regs, const char *path)
{
    critical_errors_fail();
    regs.dx = near_offset(path);
    return dos_int21(regs);
}

int32_t dos_int21_by_name(uint8_t function, uint8_t low, const char *path)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(function, low);
    return dos_int21_with_name(regs, path);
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

int32_t dos_current_directory(uint8_t drive, char *path)
{
    critical_errors_fail();
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_GET_DIRECTORY);
    regs.dx = drive;
    regs.si = near_offset(path);
    const int32_t result = dos_int21(regs);
    return result < 0 ? result : 0;
}

// The DTA is set to one on the stack for the call and put back: the
// program's own is the PSP's command tail unless it set another, and in a
// .COM it lies in the one segment, so its offset is all there is to keep.
int32_t dos_find_first(const char *path, uint8_t attributes, dos_found_file *found)
{
    uint8_t dta[DTA_BYTES];
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_GET_DTA);
    dos_int21(regs);
    const uint16_t program_dta = regs.bx;
    regs = {};
    regs.ax = dos_function(DOS_SET_DTA);
    regs.dx = near_offset(dta);
    dos_int21(regs);
    regs = {};
    regs.ax = dos_function(DOS_FIND_FIRST);
    regs.cx = attributes;
    const int32_t result = dos_int21_with_name(regs, path);
    regs = {};
    regs.ax = dos_function(DOS_SET_DTA);
    regs.dx = program_dta;
    dos_int21(regs);
    if (result < 0)
        return result;
    dos_found_file_from_dta(dta, found);
    return 0;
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

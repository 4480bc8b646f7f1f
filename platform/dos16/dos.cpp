// The runtime's DOS calls in real mode: INT 21h through the gateway.  The
// program's data lies in DS, so a buffer's offset is its near address.
#include "dos.h"

#include <platform/hw.h>
#include <platform/pc.h>

namespace {

// AH = function, AL = `low`.
uint16_t dos_function(uint8_t function, uint8_t low = 0) { return uint16_t((function << 8) | low); }

uint8_t high_byte(uint16_t word) { return uint8_t(word >> 8); }
uint8_t low_byte(uint16_t word) { return uint8_t(word); }

}  // namespace

extern "C" {

int32_t dos_write(uint16_t handle, const void *bytes, uint16_t length)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_WRITE);
    regs.bx = handle;
    regs.cx = length;
    regs.dx = uint16_t(reinterpret_cast<uintptr_t>(bytes));
    call_real_interrupt(INT_DOS, &regs);
    return regs.carry ? -1 : int32_t(regs.ax);
}

void dos_get_date(dos_date *date)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_GET_DATE);
    call_real_interrupt(INT_DOS, &regs);
    date->year = regs.cx;
    date->month = high_byte(regs.dx);
    date->day = low_byte(regs.dx);
}

void dos_get_time(dos_time *time)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_GET_TIME);
    call_real_interrupt(INT_DOS, &regs);
    time->hour = high_byte(regs.cx);
    time->minute = low_byte(regs.cx);
    time->second = high_byte(regs.dx);
    time->hundredths = low_byte(regs.dx);
}

void dos_exit(uint8_t status)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_EXIT, status);
    call_real_interrupt(INT_DOS, &regs);
    __builtin_unreachable();
}

}

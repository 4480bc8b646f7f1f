// dos_get_date and dos_get_time: INT 21h 2Ah and 2Ch through the program's
// real-mode gateway, the same in every DOS binding (both register blocks
// have AX, CX and DX).
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/hw.h>
#include <platform/pc/dos.h>

extern "C" {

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
}

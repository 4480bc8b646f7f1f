// The low-level file functions' calls by handle (os_calls.h): duplicates,
// the file's time, the current drive and a drive's free clusters, the
// same registers in every DOS binding through its dos_int21 (dos_int21.h).
#include "dos_int21.h"
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/pc/dos.h>

extern "C" {

int32_t dos_duplicate(uint16_t handle)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_DUPLICATE);
    regs.bx = handle;
    return dos_int21(regs);
}

int32_t dos_force_duplicate(uint16_t handle, uint16_t to)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_FORCE_DUPLICATE);
    regs.bx = handle;
    regs.cx = to;
    const int32_t result = dos_int21(regs);
    return result < 0 ? result : 0;
}

int32_t dos_get_file_time(uint16_t handle, uint16_t *date, uint16_t *time)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_FILE_TIME, DOS_FILE_TIME_GET);
    regs.bx = handle;
    const int32_t result = dos_int21(regs);
    if (result < 0)
        return result;
    *date = regs.dx;
    *time = regs.cx;
    return 0;
}

uint8_t dos_get_drive(void)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_GET_DRIVE);
    dos_int21(regs);
    return low_byte(regs.ax);
}

int32_t dos_free_clusters(uint8_t drive)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_FREE_SPACE);
    regs.dx = drive;
    const int32_t result = dos_int21(regs);
    if (result < 0 || regs.ax == DOS_NO_DRIVE)
        return -DOS_ERR_INVALID_DRIVE;
    return regs.bx;
}
}

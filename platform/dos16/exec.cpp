// dos_exec in real mode: the program's memory block cut to its segment so
// that DOS has the rest to load the child in, then EXEC with the request
// in static storage, whose segment is DS (= ES, which EXEC takes the
// parameter block from), and the child's exit status.  DOS 3 and later
// keep SS:SP and the other registers across EXEC, as the gateway needs.
#include "exec_request.h"
#include "int21_regs.h"
#include "os_calls.h"
#include "own_block.h"

#include <platform/hw.h>

namespace {

exec_request request;

uint16_t near_offset(const void *p) { return uint16_t(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

extern "C" int32_t dos_exec(const char *path, const char *tail)
{
    uint16_t data_segment;
    __asm__("movw %%ds, %0" : "=r"(data_segment));
    if (!fill_exec_request(request, data_segment, near_offset(&request), path, tail))
        return -DOS_ERR_PATH_NOT_FOUND;
    shrink_own_block();
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_EXEC);
    regs.dx = near_offset(request.path);
    regs.bx = near_offset(&request);
    call_real_interrupt(INT_DOS, &regs);
    if (regs.carry)
        return -int32_t(regs.ax);
    regs = {};
    regs.ax = dos_function(DOS_EXIT_CODE);
    call_real_interrupt(INT_DOS, &regs);
    return low_byte(regs.ax);
}

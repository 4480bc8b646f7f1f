// The runtime's DOS calls in a DPMI client: INT 21h through the real-mode
// gateway (function 0300h).  The program's data lies in conventional
// memory, so a buffer needs no copying: its real-mode address follows from
// the image's segment.  The exit alone is INT 21h 4Ch in protected mode,
// which is how a client ends under DPMI (the host then cleans up).
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/hw.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>

#include "startup.h"

namespace {

constexpr uint32_t paragraph_offset_mask = (1u << PARAGRAPH_SHIFT) - 1;

// INT 21h; false when the gateway refused or DOS returned carry.
bool dos_call(interrupt_regs &regs)
{
    return call_real_interrupt(INT_DOS, &regs) == 0 && (regs.flags & FLAG_CARRY) == 0;
}

}  // namespace

extern "C" {

int32_t dos_write(uint16_t handle, const void *bytes, uint16_t length)
{
    const uint32_t offset = uint32_t(reinterpret_cast<uintptr_t>(bytes));
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_WRITE);
    regs.bx = handle;
    regs.cx = length;
    regs.ds = uint16_t(dos32_image_segment + (offset >> PARAGRAPH_SHIFT));
    regs.dx = uint16_t(offset & paragraph_offset_mask);
    return dos_call(regs) ? int32_t(regs.ax) : -1;
}

void dos_exit(uint8_t status)
{
    __asm__ volatile("int %[dos]" : : [dos] "i"(INT_DOS), "a"(uint32_t(dos_function(DOS_EXIT, status))));
    __builtin_unreachable();
}
}

extern "C" uint16_t dos_data_segment(void) { return dos32_image_segment; }

// dos_exec in a DPMI client: EXEC through the real-mode gateway, with the
// request in the image's static storage, which lies in conventional memory
// at a real-mode address that follows from the image's segment.  The
// loader's block holds only itself, the host, the image and its stack, the
// transfer buffer its own (and the heap's DOS regions when there is no
// extended memory): the rest of conventional memory is free for the child.
#include "exec_request.h"
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/hw.h>
#include <platform/pc/cpu.h>

#include "startup.h"

namespace {

constexpr uint32_t paragraph_offset_mask = (1u << PARAGRAPH_SHIFT) - 1;

exec_request request;

}  // namespace

extern "C" int32_t dos_exec(const char *path, const char *tail)
{
    const uint32_t at = uint32_t(reinterpret_cast<uintptr_t>(&request));
    const uint16_t segment = uint16_t(dos32_image_segment + (at >> PARAGRAPH_SHIFT));
    const uint16_t offset = uint16_t(at & paragraph_offset_mask);
    if (!fill_exec_request(request, segment, offset, path, tail))
        return -DOS_ERR_PATH_NOT_FOUND;
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_EXEC);
    regs.ds = regs.es = segment;
    regs.dx = uint16_t(offset + offsetof(exec_request, path));
    regs.bx = offset;
    if (call_real_interrupt(INT_DOS, &regs) != 0)
        return -DOS_ERR_GENERAL_FAILURE;
    if (regs.flags & FLAG_CARRY)
        return -int32_t(regs.ax);
    regs = {};
    regs.ax = dos_function(DOS_EXIT_CODE);
    if (call_real_interrupt(INT_DOS, &regs) != 0)
        return -DOS_ERR_GENERAL_FAILURE;
    return low_byte(regs.ax);
}

// The transfer buffer of transfer_buffer.h: DPMI 0100h once, at its full
// size or, when DOS has less free, the largest block there is.  DOS frees
// it with the program's other memory at exit.
#include "transfer_buffer.h"

#include "int31.h"

#include <platform/pc/dos.h>
#include <platform/pc/dpmi.h>

namespace {

transfer_buffer buffer;
bool allocated;

// 0100h: BX = paragraphs; AX = segment (DX = a selector, unused: the
// buffer is reached through the window), or BX = the largest block.
bool allocate(uint32_t paragraphs, uint32_t &largest)
{
    int31_regs r = {DPMI_DOS_ALLOCATE, paragraphs, 0, 0, 0, 0};
    if (!int31(r)) {
        largest = r.ebx & 0xFFFF;
        return false;
    }
    buffer.segment = uint16_t(r.eax);
    buffer.linear = uint32_t(buffer.segment) << PARAGRAPH_SHIFT;
    buffer.bytes = paragraphs << PARAGRAPH_SHIFT;
    return true;
}

}  // namespace

const transfer_buffer *get_transfer_buffer()
{
    if (allocated)
        return &buffer;
    uint32_t largest = 0;
    allocated = allocate(transfer_buffer_bytes >> PARAGRAPH_SHIFT, largest) ||
        (largest >= (transfer_buffer_least_bytes >> PARAGRAPH_SHIFT) && allocate(largest, largest));
    return allocated ? &buffer : nullptr;
}

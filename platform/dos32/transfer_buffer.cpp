// The transfer buffer of transfer_buffer.h: DPMI 0100h once, at its full
// size or, when DOS has less free, the largest block there is (dos_block.h;
// its selector goes unused: the buffer is reached through the window).  DOS
// frees it with the program's other memory at exit.
#include "transfer_buffer.h"

#include "dos_block.h"

#include <platform/pc/dos.h>
#include <platform/pc/dpmi.h>

namespace {

transfer_buffer buffer;
bool allocated;

}  // namespace

const transfer_buffer *get_transfer_buffer()
{
    if (allocated)
        return &buffer;
    dos_block block;
    if (!allocate_dos_block(transfer_buffer_bytes >> PARAGRAPH_SHIFT,
                            transfer_buffer_least_bytes >> PARAGRAPH_SHIFT, block))
        return nullptr;
    buffer.segment = block.segment;
    buffer.linear = uint32_t(block.segment) << PARAGRAPH_SHIFT;
    buffer.bytes = block.paragraphs << PARAGRAPH_SHIFT;
    allocated = true;
    return &buffer;
}

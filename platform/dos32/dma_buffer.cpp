// dma_buffer.h under DPMI: a DOS block from 0100h of twice the bytes, the
// buffer where its part fits in a 64 KB page, by linear address (the
// window's selector has base 0).
#include <platform/dma_buffer.h>
#include <platform/pc/dos.h>

#include "dos_block.h"

extern "C" {

int dma_buffer_alloc(uint32_t bytes, dma_buffer *out)
{
    if (bytes == 0 || bytes > DMA_BUFFER_MOST)
        return -1;
    const uint32_t paragraphs = (2 * bytes + (1u << PARAGRAPH_SHIFT) - 1) >> PARAGRAPH_SHIFT;
    dos_block block;
    if (!allocate_dos_block(paragraphs, paragraphs, block))
        return -1;
    const uint32_t linear = dma_buffer_place(uint32_t(block.segment) << PARAGRAPH_SHIFT, bytes);
    *out = dma_buffer{linear, linear, bytes, block.selector};
    return 0;
}

void dma_buffer_free(dma_buffer *buffer)
{
    if (buffer->bytes == 0)
        return;
    int31_regs r = {DPMI_DOS_FREE, 0, 0, buffer->block, 0, 0};
    int31(r);
    buffer->bytes = 0;
}
}

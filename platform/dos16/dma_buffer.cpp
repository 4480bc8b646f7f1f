// dma_buffer.h in real mode: a DOS block (far_memory.h) of twice the
// bytes, the buffer where its part fits in a 64 KB page, addressed by far
// address as the window calls take it.
#include <dos16/far_memory.h>
#include <platform/dma_buffer.h>
#include <platform/pc/dos.h>

extern "C" {

int dma_buffer_alloc(uint32_t bytes, dma_buffer *out)
{
    if (bytes == 0 || bytes > DMA_BUFFER_MOST)
        return -1;
    const uint32_t block = far_alloc(2 * bytes);
    if (block == 0)
        return -1;
    const uint32_t linear = dma_buffer_place((block >> 16) << PARAGRAPH_SHIFT, bytes);
    const uint32_t address = (linear >> PARAGRAPH_SHIFT) << 16 | (linear & ((1u << PARAGRAPH_SHIFT) - 1));
    *out = dma_buffer{address, linear, bytes, block};
    return 0;
}

void dma_buffer_free(dma_buffer *buffer)
{
    if (buffer->bytes == 0)
        return;
    far_free(buffer->block);
    buffer->bytes = 0;
}
}

/*
 * A buffer in conventional memory for the 8237 DMA controller, which counts
 * in a 64 KB page (a 16-bit channel's 128 KB page is two of them, and word
 * aligned): the buffer never crosses one.  dos16 takes it from DOS (INT 21h
 * 48h), dos32 from DPMI 0100h, the simulated PC from its own memory.  The
 * block asked for is twice the bytes, so that one part of it always fits in
 * a page; its program address goes to window_copy_in and the other window
 * calls, its linear address to the DMA controller.
 */
#ifndef PLATFORM_DMA_BUFFER_H
#define PLATFORM_DMA_BUFFER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define DMA_BUFFER_MOST 0x8000UL /* bytes: half a page, so that twice fits any block */

typedef struct dma_buffer {
    uint32_t address; /* for the window calls of <platform/hw.h> */
    uint32_t linear;  /* for the DMA controller: page and offset */
    uint32_t bytes;
    uint32_t block; /* what the binding gives back */
} dma_buffer;

/* 0 and the buffer, or -1 (nothing taken) when `bytes` is 0 or above
 * DMA_BUFFER_MOST, or conventional memory is short. */
int dma_buffer_alloc(uint32_t bytes, dma_buffer *out);

/* Gives it back; a buffer of 0 bytes is ignored.  Leaves it at 0 bytes. */
void dma_buffer_free(dma_buffer *buffer);

/* Where in a block at `linear` of 2 x `bytes` the buffer goes: the block's
 * start, or the next 64 KB page's when the bytes would cross into it. */
static inline uint32_t dma_buffer_place(uint32_t linear, uint32_t bytes)
{
    const uint32_t page_end = (linear | 0xFFFFUL) + 1;
    return linear + bytes <= page_end ? linear : page_end;
}

#ifdef __cplusplus
}
#endif

#endif

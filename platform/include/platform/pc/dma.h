/*
 * The two 8237 DMA controllers: channels 0-3 (bytes) at 00h-0Fh, channels
 * 4-7 (words; 4 cascades the first controller) at C0h-DFh, and the page
 * registers that give each channel its address bits above 16.  Plain
 * numeric #defines, so that the assembly can have them as dma.inc.
 */
#ifndef PLATFORM_PC_DMA_H
#define PLATFORM_PC_DMA_H

#define DMA_CHANNELS 8
#define DMA_CHANNELS_PER_CONTROLLER 4

/* Controller 1 (channels 0-3): channel n's address at 2n, its count at 2n + 1. */
#define DMA1_ADDRESS0 0x00
#define DMA1_STATUS 0x08      /* read: bits 0-3 terminal count reached, 4-7 requests */
#define DMA1_SINGLE_MASK 0x0A /* channel in bits 0-1, bit 2 sets the mask */
#define DMA1_MODE 0x0B
#define DMA1_CLEAR_FLIP_FLOP 0x0C
#define DMA1_MASTER_CLEAR 0x0D
#define DMA1_CLEAR_MASKS 0x0E
#define DMA1_WRITE_MASKS 0x0F /* all four masks at once, bit n for channel n */

/* Controller 2 (channels 4-7): channel 4 + n's address at C0h + 4n, its count at C2h + 4n. */
#define DMA2_ADDRESS4 0xC0
#define DMA2_STATUS 0xD0
#define DMA2_SINGLE_MASK 0xD4
#define DMA2_MODE 0xD6
#define DMA2_CLEAR_FLIP_FLOP 0xD8
#define DMA2_MASTER_CLEAR 0xDA
#define DMA2_CLEAR_MASKS 0xDC
#define DMA2_WRITE_MASKS 0xDE

/* Page registers: address bits 16-23 (channels 5-7: bits 17-23, bit 0 unused). */
#define DMA_PAGE0 0x87
#define DMA_PAGE1 0x83
#define DMA_PAGE2 0x81
#define DMA_PAGE3 0x82
#define DMA_PAGE4 0x8F
#define DMA_PAGE5 0x8B
#define DMA_PAGE6 0x89
#define DMA_PAGE7 0x8A

/* The single mask register's and the mode register's bits. */
#define DMA_MASK_SET 0x04
#define DMA_CHANNEL_BITS 0x03
#define DMA_MODE_VERIFY 0x00
#define DMA_MODE_WRITE 0x04 /* device to memory */
#define DMA_MODE_READ 0x08  /* memory to device: playback */
#define DMA_MODE_TRANSFER_BITS 0x0C
#define DMA_MODE_AUTO_INIT 0x10
#define DMA_MODE_DOWN 0x20
#define DMA_MODE_DEMAND 0x00
#define DMA_MODE_SINGLE 0x40
#define DMA_MODE_BLOCK 0x80
#define DMA_MODE_CASCADE 0xC0

/* A transfer never crosses a 64 KB page (channels 5-7: 128 KB). */
#define DMA_PAGE_BYTES 0x10000UL

#endif

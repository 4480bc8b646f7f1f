/*
 * The Sound Blaster's DSP and mixer: ports as offsets from the card's base
 * (220h by default, 210h-280h by jumper or BLASTER), commands and answers.
 * Plain numeric #defines, so that the assembly can have them as sb.inc.
 */
#ifndef PLATFORM_PC_SB_H
#define PLATFORM_PC_SB_H

#define SB_MIXER_ADDRESS 0x4 /* SB Pro and SB16: mixer register index */
#define SB_MIXER_DATA 0x5
#define SB_RESET 0x6        /* write 1, wait 3 us, write 0: the DSP answers SB_RESET_READY */
#define SB_READ_DATA 0xA    /* the DSP's answers */
#define SB_WRITE 0xC        /* commands and their bytes; reading: bit 7 set while busy */
#define SB_READ_STATUS 0xE  /* bit 7 set while an answer waits; reading it acknowledges the 8-bit IRQ */
#define SB_ACK_16BIT 0xF    /* SB16: reading it acknowledges the 16-bit IRQ */
#define SB_PORT_COUNT 0x10  /* ports from the base */
#define SB_STATUS_BIT 0x80  /* of SB_WRITE (busy) and SB_READ_STATUS (data waiting) */
#define SB_RESET_READY 0xAA /* the first answer after a reset */

/* The bases a card can have, and where one is looked for with no BLASTER. */
#define SB_BASE_FIRST 0x210
#define SB_BASE_LAST 0x280
#define SB_BASE_STEP 0x10
#define SB_DEFAULT_BASE 0x220

/* DSP commands. */
#define SB_DSP_DMA8_SINGLE 0x14    /* 8-bit output, one block: length - 1, low byte first */
#define SB_DSP_DMA8_AUTO 0x1C      /* 8-bit output, auto-init, of SB_DSP_BLOCK_SIZE's length (DSP 2.00+) */
#define SB_DSP_TIME_CONSTANT 0x40  /* 256 - 1,000,000 / (rate x channels) */
#define SB_DSP_OUTPUT_RATE 0x41    /* SB16: rate in Hz, high byte first */
#define SB_DSP_BLOCK_SIZE 0x48     /* length - 1 of the auto-init and high-speed blocks */
#define SB_DSP_DMA8_HIGH_AUTO 0x90 /* high-speed 8-bit output, auto-init (DSP 2.01+) */
#define SB_DSP_DMA8_HIGH_SINGLE 0x91
#define SB_DSP_DMA16_OUTPUT 0xB0 /* SB16: B0h-BFh, 16-bit; then a mode byte and length - 1 */
#define SB_DSP_DMA8_OUTPUT 0xC0  /* SB16: C0h-CFh, 8-bit; the same bytes follow */
#define SB_DSP_OUTPUT_AUTO 0x04  /* in B0h/C0h: auto-init */
#define SB_DSP_OUTPUT_FIFO 0x02  /* in B0h/C0h: the FIFO on */
#define SB_DSP_MODE_SIGNED 0x10  /* the mode byte: signed samples */
#define SB_DSP_MODE_STEREO 0x20  /* the mode byte: interleaved stereo */
#define SB_DSP_PAUSE_DMA8 0xD0
#define SB_DSP_SPEAKER_ON 0xD1
#define SB_DSP_SPEAKER_OFF 0xD3
#define SB_DSP_CONTINUE_DMA8 0xD4
#define SB_DSP_PAUSE_DMA16 0xD5
#define SB_DSP_CONTINUE_DMA16 0xD6
#define SB_DSP_SPEAKER_STATUS 0xD8 /* answers FFh when on, 00h when off */
#define SB_DSP_EXIT_AUTO16 0xD9
#define SB_DSP_EXIT_AUTO8 0xDA
#define SB_DSP_VERSION 0xE1 /* answers the major, then the minor number */

/* DSP versions of the models: the major number tells them apart. */
#define SB_DSP_MAJOR_SB2 2  /* SB 1.x are 1.xx, SB 2.0 is 2.01 */
#define SB_DSP_MAJOR_PRO 3  /* SB Pro: 3.00, Pro 2: 3.02 */
#define SB_DSP_MAJOR_SB16 4 /* SB16: 4.04-4.13, AWE32/64 4.12-4.16 */

/* SB16 mixer registers that tell the card's IRQ and DMA channels. */
#define SB_MIXER_RESET 0x00
#define SB_MIXER_IRQ_SELECT 0x80 /* bit 0: IRQ 2, 1: IRQ 5, 2: IRQ 7, 3: IRQ 10 */
#define SB_MIXER_DMA_SELECT 0x81 /* bits 0, 1, 3: DMA 0, 1, 3; bits 5-7: DMA 5-7 */
#define SB_MIXER_IRQ_STATUS 0x82 /* bit 0: 8-bit IRQ pending, 1: 16-bit */

#endif

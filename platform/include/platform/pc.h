/*
 * Fixed facts of the PC that the library and the platform bindings share:
 * I/O ports, interrupt vectors, service numbers and BIOS data locations.
 */
#ifndef PLATFORM_PC_H
#define PLATFORM_PC_H

/* VGA DAC ports. */
#define DAC_PIXEL_MASK 0x3C6
#define DAC_READ_INDEX 0x3C7
#define DAC_WRITE_INDEX 0x3C8
#define DAC_DATA 0x3C9

/* VGA input status register 1: bit 3 is set during vertical retrace. */
#define VGA_INPUT_STATUS 0x3DA
#define VGA_IN_RETRACE 0x08

/* 8253/8254 interval timer. */
#define PIT_CHANNEL0 0x40
#define PIT_CONTROL 0x43
#define PIT_CH0_LOHI_MODE2 0x34 /* channel 0, low then high byte, rate generator, binary */
#define PIT_LATCH_CH0 0x00
#define PIT_MAX_RELOAD 0xFFFF

/* Software interrupts and their functions. */
#define INT_VIDEO_BIOS 0x10
#define INT_MOUSE 0x33
#define INT_DPMI 0x31
#define VIDEO_SET_MODE 0x00 /* AH */
#define VIDEO_MODE_13H 0x13
#define VIDEO_MODE_TEXT 0x03
#define VIDEO_MODE_KEEP_MEMORY 0x80 /* bit 7 of the mode: do not clear */
#define MOUSE_RESET 0x0000
#define MOUSE_SHOW 0x0001
#define MOUSE_HIDE 0x0002
#define MOUSE_READ 0x0003
#define MOUSE_PRESENT 0xFFFF /* AX after a reset when a driver answers */
#define INT_KEYBOARD 0x16
#define KEYBOARD_READ 0x00  /* AH; waits, AX = scan code and character */
#define KEYBOARD_PEEK 0x01  /* AH; ZF clear and AX = key when one waits */
#define DPMI_SIMULATE_INTERRUPT 0x0300
#define INT_DOS 0x21
#define DOS_GET_DATE 0x2A /* AH; CX = year, DH = month, DL = day */
#define DOS_GET_TIME 0x2C /* AH; CH = hour, CL = minute, DH = second, DL = 1/100 */
#define DOS_WRITE 0x40    /* AH; BX = handle, CX = length, DS:DX = bytes */
#define DOS_EXIT 0x4C     /* AH; AL = exit status */
#define DOS_STDOUT 1      /* handle of standard output */

/* BIOS data area: segment 0040h, offsets, and the linear addresses. */
#define BDA_SEGMENT 0x0040
#define BDA_VIDEO_MODE_OFFSET 0x49
#define BDA_SCREEN_COLUMNS_OFFSET 0x4A
#define BDA_VIDEO_MODE (BDA_SEGMENT * 16 + BDA_VIDEO_MODE_OFFSET)
#define BDA_SCREEN_COLUMNS (BDA_SEGMENT * 16 + BDA_SCREEN_COLUMNS_OFFSET)

/* Video memory: the mode 13h frame's segment and size, and the linear
 * addresses of the graphics and text segments. */
#define GRAPHICS_SEGMENT 0xA000
#define MODE13_FRAME_BYTES 64000
#define LINEAR_GRAPHICS_SEGMENT 0xA0000UL
#define LINEAR_TEXT_SEGMENT 0xB8000UL
#define VIDEO_SEGMENT_BYTES 0x10000UL
#define TEXT_BLANK_CELL 0x0720 /* light grey on black, space */

/* Flags register bits. */
#define FLAG_CARRY 0x0001
#define FLAG_ZERO 0x0040
#define FLAG_INTERRUPT 0x0200
#define FLAG_IOPL_NT 0x7000    /* bits 12-14: I/O privilege level, nested task */
#define FLAG_BITS_12_15 0xF000 /* always set on an 8086/8088, always clear on a 286 in real mode */

#endif

/*
 * The VGA: DAC and status ports, and where the frame and the text screen
 * lie in memory.  Plain numeric #defines, so that the assembly gets them as
 * vga.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_VGA_H
#define PLATFORM_PC_VGA_H

/* DAC ports. */
#define DAC_PIXEL_MASK 0x3C6
#define DAC_READ_INDEX 0x3C7
#define DAC_WRITE_INDEX 0x3C8
#define DAC_DATA 0x3C9

/* Input status register 1: bit 3 is set during vertical retrace. */
#define VGA_INPUT_STATUS 0x3DA
#define VGA_IN_RETRACE 0x08

/* Video memory: the mode 13h frame's segment and size, and the linear
 * addresses of the graphics and text segments. */
#define GRAPHICS_SEGMENT 0xA000
#define MODE13_FRAME_BYTES 64000
#define LINEAR_GRAPHICS_SEGMENT 0xA0000UL
#define LINEAR_TEXT_SEGMENT 0xB8000UL
#define VIDEO_SEGMENT_BYTES 0x10000UL
#define TEXT_BLANK_CELL 0x0720 /* light grey on black, space */
#define TEXT_PAGE_BYTES 0x1000 /* text page n starts n times this far into the segment */

#endif

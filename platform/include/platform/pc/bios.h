/*
 * The PC BIOS: the video and keyboard services, and the BIOS data area at
 * segment 0040h.  Plain numeric #defines, so that the assembly gets them as
 * bios.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_BIOS_H
#define PLATFORM_PC_BIOS_H

/* INT 10h, the video BIOS. */
#define INT_VIDEO_BIOS 0x10
#define VIDEO_SET_MODE 0x00 /* AH; AL = mode */
#define VIDEO_MODE_13H 0x13
#define VIDEO_MODE_TEXT 0x03
#define VIDEO_MODE_MONO 0x07        /* 80 x 25 monochrome text */
#define VIDEO_MODE_KEEP_MEMORY 0x80 /* bit 7 of the mode: do not clear */

/* INT 12h: AX = conventional memory in KB, the word at
 * BDA_MEMORY_SIZE_OFFSET. */
#define INT_MEMORY_SIZE 0x12

/* INT 13h, the disk BIOS. */
#define INT_DISK 0x13
#define DISK_RESET 0x00
#define DISK_READ 0x02 /* AL = sectors, CH:CL = cylinder:sector, DH = head, DL = drive, ES:BX = buffer */

/* INT 15h, system services. */
#define INT_SYSTEM 0x15
#define SYSTEM_A20_OFF 0x2400       /* AX */
#define SYSTEM_EXTENDED_MEMORY 0x88 /* AH; AX = KB of memory above 1 MB */
#define SYSTEM_WAIT 0x86            /* AH; CX:DX = microseconds; CF when the BIOS cannot */

/* INT 16h, the keyboard BIOS. */
#define INT_KEYBOARD 0x16
#define KEYBOARD_READ 0x00  /* AH; waits, AX = scan code and character */
#define KEYBOARD_PEEK 0x01  /* AH; ZF clear and AX = key when one waits */
#define KEYBOARD_STORE 0x05 /* AH; CH = scan code, CL = character put in the buffer; AL = 1 when full */

/* INT 1Ah, the time of day and the real-time clock. */
#define INT_TIME 0x1A
#define TIME_READ_TICKS 0x00 /* CX:DX = ticks since midnight; AL = midnight flag, cleared */
#define TIME_SET_TICKS 0x01  /* CX:DX = ticks since midnight */
#define TIME_READ_DATE 0x04  /* CH:CL = century:year, DH = month, DL = day, BCD */

/* The BIOS data area: segment 0040h, offsets, and the linear addresses. */
#define BDA_SEGMENT 0x0040
#define BDA_MEMORY_SIZE_OFFSET 0x13 /* word: conventional memory in KB */
#define BDA_VIDEO_MODE_OFFSET 0x49
#define BDA_SCREEN_COLUMNS_OFFSET 0x4A
#define BDA_VIDEO_MODE (BDA_SEGMENT * 16 + BDA_VIDEO_MODE_OFFSET)
#define BDA_SCREEN_COLUMNS (BDA_SEGMENT * 16 + BDA_SCREEN_COLUMNS_OFFSET)

/* The keyboard BIOS's state: the shift keys it sees held, its buffer of
 * keys for INT 16h (head and tail offsets within segment 0040h), and where
 * it is in an E0h or E1h sequence. */
#define BDA_KEYBOARD_FLAGS_OFFSET 0x17 /* byte */
#define KEYBOARD_FLAG_RIGHT_SHIFT 0x01
#define KEYBOARD_FLAG_LEFT_SHIFT 0x02
#define KEYBOARD_FLAG_CTRL 0x04 /* either */
#define KEYBOARD_FLAG_ALT 0x08  /* either */
#define KEYBOARD_FLAGS_HELD 0x0F
#define BDA_KEYBOARD_FLAGS2_OFFSET 0x18 /* byte */
#define KEYBOARD_FLAG2_LEFT_CTRL 0x01
#define KEYBOARD_FLAG2_LEFT_ALT 0x02
#define KEYBOARD_FLAGS2_HELD 0x03
#define BDA_KEYBOARD_HEAD_OFFSET 0x1A   /* word */
#define BDA_KEYBOARD_TAIL_OFFSET 0x1C   /* word */
#define BDA_KEYBOARD_STATUS_OFFSET 0x96 /* byte */
#define KEYBOARD_STATUS_E1 0x01         /* the last code was E1h */
#define KEYBOARD_STATUS_E0 0x02         /* the last code was E0h */
#define KEYBOARD_STATUS_RIGHT_CTRL 0x04
#define KEYBOARD_STATUS_RIGHT_ALT 0x08
#define KEYBOARD_STATUS_HELD 0x0F /* the four above */

/* The BIOS's time of day: the tick count IRQ 0 advances, and the flag it
 * sets when the count passes midnight and starts again from 0. */
#define BDA_TICK_COUNT_OFFSET 0x6C    /* dword */
#define BDA_MIDNIGHT_FLAG_OFFSET 0x70 /* byte, nonzero once midnight passed */
#define BIOS_TICKS_PER_DAY 0x1800B0   /* the count at which it wraps to 0 */

#endif

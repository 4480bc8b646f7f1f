/*
 * DOS: the INT 21h functions the programs and tools use, their handles and
 * errors, the Ctrl-C and critical-error vectors, the program segment prefix
 * and the memory arena, and the multiplex interrupt.  Plain numeric
 * #defines, so that the assembly gets them as dos.inc
 * (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_DOS_H
#define PLATFORM_PC_DOS_H

/* Software interrupts. */
#define INT_DOS 0x21
#define INT_DOS_CTRL_C 0x23
#define INT_DOS_CRITICAL_ERROR 0x24
#define INT_MULTIPLEX 0x2F

/* INT 21h functions (AH). */
#define DOS_GET_DRIVE 0x19    /* AL = current drive (0 = A:) */
#define DOS_GET_DATE 0x2A     /* CX = year, DH = month, DL = day */
#define DOS_GET_TIME 0x2C     /* CH = hour, CL = minute, DH = second, DL = 1/100 */
#define DOS_GET_VERSION 0x30  /* AL = major version */
#define DOS_GET_VECTOR 0x35   /* AL = vector; ES:BX = handler */
#define DOS_OPEN 0x3D         /* AL = access, DS:DX = name; AX = handle, or CF and AX = error */
#define DOS_WRITE 0x40        /* BX = handle, CX = length, DS:DX = bytes */
#define DOS_ALLOCATE 0x48     /* BX = paragraphs; AX = segment, or BX = the largest block */
#define DOS_FREE 0x49         /* ES = segment */
#define DOS_RESIZE 0x4A       /* ES = block, BX = paragraphs */
#define DOS_EXIT 0x4C         /* AL = exit status */
#define DOS_GET_PSP 0x62      /* BX = segment of the current PSP */
#define DOS_ALL_MEMORY 0xFFFF /* paragraphs to ask 48h for, to learn the largest block */
#define DOS_FIRST_YEAR 1980   /* the years function 2Ah reports */
#define DOS_LAST_YEAR 2107

/* Standard handles, errors, and what an INT 24h handler answers. */
#define DOS_STDOUT 1
#define DOS_STDERR 2
#define DOS_ERR_FILE_NOT_FOUND 2
#define DOS_ERR_NO_MEMORY 8   /* error of function 48h: not enough memory */
#define CRITICAL_ERROR_FAIL 3 /* AL from an INT 24h handler: fail the call */

/* Program segment prefix, memory control blocks. */
#define PSP_MEMORY_END 0x02  /* word: the segment just past the program's memory block */
#define PSP_ENVIRONMENT 0x2C /* word: segment of the environment block */
#define PSP_BYTES 0x100
#define MCB_PARAGRAPHS 3 /* word of the arena header before a block: its size */
#define PARAGRAPH_SHIFT 4
#define SEGMENT_PARAGRAPHS 0x1000 /* paragraphs in a 64 KB segment */

#endif

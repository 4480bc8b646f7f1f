/*
 * The XMS driver, as far as the A20 line and extended memory blocks go: how
 * to find it through the multiplex interrupt, its version, the calls that
 * switch A20, those that allocate, lock and free blocks, and what it
 * reports of the free memory and handles.  Plain numeric
 * #defines, so that the assembly gets them as xms.inc
 * (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_XMS_H
#define PLATFORM_PC_XMS_H

#define MPX_XMS_PRESENT 0x4300 /* AX of INT 2Fh; AL = XMS_INSTALLED */
#define MPX_XMS_ENTRY 0x4310   /* AX of INT 2Fh; ES:BX = the driver's entry point */
#define XMS_INSTALLED 0x80
#define XMS_GET_VERSION 0x00      /* AH of an XMS call; AX = the version in BCD */
#define XMS_VERSION_3 0x0300      /* from 3.0 on: the 32-bit calls (88h) */
#define XMS_LOCAL_ENABLE_A20 0x05 /* AX = 1 on success */
#define XMS_LOCAL_DISABLE_A20 0x06
/* Extended memory blocks: AX = 1 on success, else BL = the error. */
#define XMS_QUERY_FREE 0x08     /* AX = largest free block in KB, DX = all free KB */
#define XMS_ALLOCATE 0x09       /* DX = KB; DX = handle */
#define XMS_FREE 0x0A           /* DX = handle */
#define XMS_LOCK 0x0C           /* DX = handle; DX:BX = linear address */
#define XMS_UNLOCK 0x0D         /* DX = handle */
#define XMS_HANDLE_INFO 0x0E    /* DX = handle; BH = lock count, BL = free handles, DX = KB */
#define XMS_REALLOCATE 0x0F     /* DX = handle (unlocked), BX = KB */
#define XMS_QUERY_FREE_ANY 0x88 /* 3.0: EAX = largest free block in KB, EDX = all free KB, BL = 0 */
#define XMS_ERR_NO_MEMORY 0xA0
#define XMS_ERR_NO_HANDLES 0xA1

#endif

/*
 * The XMS driver, as far as the A20 line goes: how to find it through the
 * multiplex interrupt and the calls that switch A20.  Plain numeric
 * #defines, so that the assembly gets them as xms.inc
 * (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_XMS_H
#define PLATFORM_PC_XMS_H

#define MPX_XMS_PRESENT 0x4300 /* AX of INT 2Fh; AL = XMS_INSTALLED */
#define MPX_XMS_ENTRY 0x4310   /* AX of INT 2Fh; ES:BX = the driver's entry point */
#define XMS_INSTALLED 0x80
#define XMS_LOCAL_ENABLE_A20 0x05 /* AH of an XMS call; AX = 1 on success */
#define XMS_LOCAL_DISABLE_A20 0x06

#endif

/*
 * The INT 33h mouse driver interface.  Plain numeric #defines, so that the
 * assembly gets them as mouse.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_MOUSE_H
#define PLATFORM_PC_MOUSE_H

#define INT_MOUSE 0x33
#define MOUSE_RESET 0x0000
#define MOUSE_SHOW 0x0001
#define MOUSE_HIDE 0x0002
#define MOUSE_READ 0x0003
#define MOUSE_PRESENT 0xFFFF /* AX after a reset when a driver answers */

#endif

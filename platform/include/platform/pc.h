/*
 * All the fixed facts of the PC that the library and the platform bindings
 * share, for code that wants them at once.  Each subject has its own header
 * in platform/pc/ (include the one you need); this one only gathers them.
 */
#ifndef PLATFORM_PC_H
#define PLATFORM_PC_H

#include <platform/pc/a20.h>
#include <platform/pc/bios.h>
#include <platform/pc/cmos.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dma.h>
#include <platform/pc/dos.h>
#include <platform/pc/dpmi.h>
#include <platform/pc/keyboard.h>
#include <platform/pc/mouse.h>
#include <platform/pc/opl.h>
#include <platform/pc/pic.h>
#include <platform/pc/pit.h>
#include <platform/pc/sb.h>
#include <platform/pc/vga.h>
#include <platform/pc/x87.h>
#include <platform/pc/xms.h>

#endif

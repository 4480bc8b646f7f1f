/*
 * The ring in which keyboard_irq.asm's real-mode entry keeps the bytes of
 * IRQ 1s that arrive while the host is in real mode, and keyboard_irq.cpp
 * hands them out: its size, a power of two.  A plain numeric #define, so
 * that the assembly gets it as keyboard_ring.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_DOS32_KEYBOARD_RING_H
#define PLATFORM_DOS32_KEYBOARD_RING_H

#define KEYBOARD_RING_BYTES 16

#endif

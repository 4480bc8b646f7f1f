/*
 * The keyboard and its interrupt: IRQ 1 on the master PIC, the status bit
 * that says the controller holds a byte, and the set-1 scan codes the
 * controller hands the PC (its ports are KBC_DATA and KBC_STATUS, in
 * a20.h).  Plain numeric #defines, so that the assembly gets them as
 * keyboard.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_KEYBOARD_H
#define PLATFORM_PC_KEYBOARD_H

#define KEYBOARD_IRQ 1
#define INT_KEYBOARD_IRQ 0x09 /* PIC1_VECTOR_BASE + KEYBOARD_IRQ */
#define KBC_OUTPUT_FULL 0x01  /* status: a byte waits at KBC_DATA */
#define KBC_SYSTEM_FLAG 0x04  /* status: the controller passed its self-test */
#define KBC_NOT_INHIBITED 0x10

/* Set 1: a key's make code when pressed, the same with SCAN_BREAK when
 * released; E0h before the codes of the keys the 101-key keyboard added,
 * E1h before each half of Pause's six bytes. */
#define SCAN_BREAK 0x80
#define SCAN_CODE_MASK 0x7F
#define SCAN_PREFIX_E0 0xE0
#define SCAN_PREFIX_E1 0xE1

#endif

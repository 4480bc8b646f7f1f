/*
 * The A20 line without an XMS driver: the fast gate of system control port
 * A, the output port of the AT keyboard controller, and where a program
 * sees whether the line is on (a word at 0000:0500h is the word at
 * FFFF:0510h while it is off).  Plain numeric #defines, so that the
 * assembly gets them as a20.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_A20_H
#define PLATFORM_PC_A20_H

#define SYSTEM_CONTROL_A 0x92     /* port; reads FFh where there is none */
#define SYSTEM_CONTROL_A20 0x02   /* bit 1: A20 on */
#define SYSTEM_CONTROL_RESET 0x01 /* bit 0: writing 1 resets the processor */

#define KBC_DATA 0x60
#define KBC_STATUS 0x64         /* read */
#define KBC_COMMAND 0x64        /* write */
#define KBC_INPUT_FULL 0x02     /* status: the controller has not taken the last byte yet */
#define KBC_WRITE_OUTPUT 0xD1   /* command: the next data byte is the output port */
#define KBC_OUTPUT_A20_ON 0xDF  /* the output port as the BIOS writes it, A20 on ... */
#define KBC_OUTPUT_A20_OFF 0xDD /* ... and off (bit 0 set: no reset) */

#define A20_PROBE_OFFSET 0x0500 /* in segment 0000h; in FFFFh the same plus 10h */
#define A20_PROBE_WRAP 0x10     /* FFFF:(offset + 10h) lies 1 MB above 0000:offset */

#endif

/*
 * The 8253/8254 interval timer.  Plain numeric #defines, so that the
 * assembly gets them as pit.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_PIT_H
#define PLATFORM_PC_PIT_H

#define PIT_CHANNEL0 0x40
#define PIT_CONTROL 0x43
#define PIT_CH0_LOHI_MODE2 0x34 /* channel 0, low then high byte, rate generator, binary */
#define PIT_LATCH_CH0 0x00
#define PIT_MAX_RELOAD 0xFFFF
#define PIT_CHANNEL2 0x42       /* the PC speaker's */
#define PIT_CH2_LOHI_MODE3 0xB6 /* channel 2, low then high byte, square wave, binary */
#define PIT_INPUT_HZ 1193180    /* the input clock every channel divides */

/* Port 61h (system control port B): channel 2's gate and the speaker's
 * connection to its output. */
#define PORT_SYSTEM_CONTROL_B 0x61
#define SYSTEM_CONTROL_TIMER2_GATE 0x01
#define SYSTEM_CONTROL_SPEAKER_DATA 0x02

#endif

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

#endif

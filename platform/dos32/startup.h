/*
 * What the start-up (start.asm) records from the loader before main runs,
 * besides video_selector (and whether there is a coprocessor, which goes to
 * choose_float_unit, libgcc/float_unit.h).
 */
#ifndef PLATFORM_DOS32_STARTUP_H
#define PLATFORM_DOS32_STARTUP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Real-mode segment of the image: offset o of the program's data is
 * real-mode address (dos32_image_segment + o / 16) : (o % 16). */
extern uint16_t dos32_image_segment;

/* Selector of the program segment prefix. */
extern uint16_t dos32_psp_selector;

#ifdef __cplusplus
}
#endif

#endif

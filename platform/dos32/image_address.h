// Where the program's image is, for the binding's code that hands its own
// memory to the DPMI host: the image's linear base (from the real-mode
// segment the start-up recorded), the data selector DS holds, whose base
// that is, and the code selector CS holds.
#ifndef PLATFORM_DOS32_IMAGE_ADDRESS_H
#define PLATFORM_DOS32_IMAGE_ADDRESS_H

#include <platform/pc/dos.h>

#include "startup.h"

#include <stdint.h>

inline uint32_t dos32_image_base() { return uint32_t(dos32_image_segment) << PARAGRAPH_SHIFT; }

inline uint16_t dos32_data_selector()
{
    uint16_t selector;
    __asm__("movw %%ds, %0" : "=r"(selector));
    return selector;
}

inline uint16_t dos32_code_selector()
{
    uint16_t selector;
    __asm__("movw %%cs, %0" : "=r"(selector));
    return selector;
}

#endif

// The image that the host and the DOS programs both know: 100 x 60 pixels
// of runs, literals and colours of C0h and up, and a palette using all 64
// levels of each component.
#ifndef TESTS_IMAGES_IMAGE_PATTERN_H
#define TESTS_IMAGES_IMAGE_PATTERN_H

#include <gfx/gfx.h>

const uint16_t pattern_width = 100, pattern_height = 60;

inline uint8_t pattern_pixel(uint16_t x, uint16_t y)
{
    return x < y ? uint8_t(0xC0 + y % 7) : uint8_t((x / 9) * 31 + y * 3 + (x % 3 == 0 ? x : 0));
}

inline palette_entry pattern_colour(uint16_t i)
{
    return {uint8_t(i % 64), uint8_t(i * 5 % 64), uint8_t(63 - i / 4)};
}

#endif

/* 8 x 8 glyphs of the PC character set (code page 437): row 0 first, bit 7 the leftmost pixel. */
#ifndef GFX_FONT8X8_H
#define GFX_FONT8X8_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

extern const uint8_t font8x8[256][8];
/* Each glyph's rows from its first with a pixel set to its last: the first
 * in the low nibble, how many in the high one; 0 for a blank glyph. */
extern const uint8_t font8x8_inked[256];

#ifdef __cplusplus
}
#endif

#endif

// Widths and address forming of the library, chosen by the build: the
// 32-bit model computes in 32 bits on linear addresses, the 16-bit model in
// 16 bits on far addresses.  Every algorithm is written once against these.
#ifndef GFX_MODEL_H
#define GFX_MODEL_H

#include "gfx.h"

#include <stdint.h>

namespace gfx {

#if PLATFORM_16BIT
using wide = int16_t;              // differences, decision values, counters
using bound = uint16_t;            // last row and column of a disc: wraps
using fill_word = uint16_t;        // one store of the clear
constexpr uint32_t fill_step = 1;  // overlapping stores, one per byte
constexpr fill_word fill_spread = 0x0101;
inline void put_fill(uint32_t address, fill_word w) { window_put16(address, w); }

// y * 320 as y * 256 + y * 64, each product in 16 bits, then a 32-bit
// addition onto the far base, whose carry moves into the segment.
inline uint32_t pixel_address(uint16_t x, uint16_t y)
{
    uint16_t a = uint16_t(y << 8);
    uint16_t b = uint16_t(y << 6);
    uint32_t s = uint32_t(a) + b + x;
    return VIDEO_BASE + s;
}
#else
using wide = int32_t;
using bound = uint32_t;  // last row and column of a disc: no wrap
using fill_word = uint32_t;
constexpr uint32_t fill_step = 4;
constexpr fill_word fill_spread = 0x01010101;
inline void put_fill(uint32_t address, fill_word w) { window_put32(address, w); }

inline uint32_t pixel_address(uint16_t x, uint16_t y) { return VIDEO_BASE + uint32_t(y) * SCREEN_WIDTH + x; }
#endif

// The address of byte `offset` of the BIOS data area (segment 0040h).
inline uint32_t bios_data_address(uint16_t offset)
{
#if PLATFORM_16BIT
    return uint32_t(BDA_SEGMENT) << 16 | offset;
#else
    return (uint32_t(BDA_SEGMENT) << PARAGRAPH_SHIFT) + offset;
#endif
}

inline void plot(uint16_t x, uint16_t y, uint8_t colour) { window_put8(pixel_address(x, y), colour); }

}  // namespace gfx

#endif

// Where a surface's pixels are and how they are stored: through the video
// window from a base address (the frame; in the DOS builds every surface:
// a DOS block, or heap memory at its linear address), or in the program's
// memory by pointer (the heap of the simulated PC).  Offsets count bytes
// from the surface's first pixel; a cursor is one pixel's address, which a
// line's pen steps.  The block stores (a span, rows of spans, a column, a
// copy) are the bindings' string operations and the C library's memset and
// memmove.
#ifndef GFX_SURFACE_PIXELS_H
#define GFX_SURFACE_PIXELS_H

#include "gfx.h"

#include <stdint.h>

namespace gfx {

struct window_pixels {
    uint32_t base;

    using cursor = uint32_t;
    cursor at(uint32_t offset) const { return base + offset; }
    static void put_at(cursor c, uint8_t colour) { window_put8(c, colour); }
    // A run of stores with the window loaded once (window_hold): from the
    // held cursor of one offset to the others of the surface.
    using held = uint32_t;
    held hold(uint32_t offset) const { return window_hold(base + offset); }
    static void put_held(held c, uint8_t colour) { window_put8_held(c, colour); }
    static void put2_held(held c, uint16_t two) { window_put16_held(c, two); }
    static void put4_held(held c, uint32_t four) { window_put32_held(c, four); }

    void put(uint32_t at, uint8_t colour) const { window_put8(base + at, colour); }
    uint8_t get(uint32_t at) const { return window_get8(base + at); }
    void put4(uint32_t at, uint32_t four) const { window_put32(base + at, four); }
    uint32_t get4(uint32_t at) const { return window_get32(base + at); }
    void fill(uint32_t at, uint32_t count, uint8_t colour) const { window_fill(base + at, count, colour); }
    void fill_rows(uint32_t at, uint32_t count, uint32_t rows, uint32_t stride, uint8_t colour) const
    {
        window_fill_rows(base + at, count, rows, stride, colour);
    }
    void store_column(uint32_t at, uint32_t count, uint32_t stride, uint8_t colour) const
    {
        window_store_column(base + at, count, stride, colour);
    }
    // Two rows of count > 0 pixels from the cursor c, the second starting
    // `skip` after the first ends (skip + count a multiple of 4), `four`
    // the colour in each of its bytes.
    void fill_pair_at(cursor c, uint32_t count, uint32_t skip, uint32_t four) const
    {
#if PLATFORM_WINDOW_FILL_PAIR
        window_fill_pair(base, c, count, skip, four);
#else
        window_fill(c, count, uint8_t(four));
        window_fill(c + count + skip, count, uint8_t(four));
#endif
    }
};

inline void copy_pixels(window_pixels to, uint32_t to_at, window_pixels from, uint32_t from_at,
                        uint32_t count)
{
    window_move(to.base + to_at, from.base + from_at, count);
}

#if PLATFORM_WINDOW_COPY_MASKED
// Rows copied forwards past a transparent colour by the binding.
inline void copy_masked_rows(window_pixels to, uint32_t to_at, uint32_t to_row, window_pixels from,
                             uint32_t from_at, uint32_t from_row, uint32_t width, uint32_t rows,
                             uint8_t transparent)
{
    window_copy_masked(to.base + to_at, from.base + from_at, width, rows, to_row, from_row, transparent);
}
#endif

#if !PLATFORM_SURFACES_IN_WINDOW
struct memory_pixels {
    uint8_t *base;

    using cursor = uint8_t *;
    cursor at(uint32_t offset) const { return base + offset; }
    static void put_at(cursor c, uint8_t colour) { *c = colour; }
    using held = uint8_t *;
    held hold(uint32_t offset) const { return base + offset; }
    static void put_held(held c, uint8_t colour) { *c = colour; }
    static void put2_held(held c, uint16_t two) { __builtin_memcpy(c, &two, 2); }
    static void put4_held(held c, uint32_t four) { __builtin_memcpy(c, &four, 4); }

    void put(uint32_t at, uint8_t colour) const { base[at] = colour; }
    uint8_t get(uint32_t at) const { return base[at]; }
    void put4(uint32_t at, uint32_t four) const { __builtin_memcpy(base + at, &four, 4); }
    uint32_t get4(uint32_t at) const
    {
        uint32_t four;
        __builtin_memcpy(&four, base + at, 4);
        return four;
    }
    void fill(uint32_t at, uint32_t count, uint8_t colour) const
    {
        __builtin_memset(base + at, colour, count);
    }
    void fill_rows(uint32_t at, uint32_t count, uint32_t rows, uint32_t stride, uint8_t colour) const
    {
        for (; rows > 0; rows--, at += stride)
            __builtin_memset(base + at, colour, count);
    }
    void store_column(uint32_t at, uint32_t count, uint32_t stride, uint8_t colour) const
    {
        for (; count > 0; count--, at += stride)
            base[at] = colour;
    }
    void fill_pair_at(cursor c, uint32_t count, uint32_t skip, uint32_t four) const
    {
        __builtin_memset(c, uint8_t(four), count);
        __builtin_memset(c + count + skip, uint8_t(four), count);
    }
};

inline void copy_pixels(memory_pixels to, uint32_t to_at, memory_pixels from, uint32_t from_at,
                        uint32_t count)
{
    __builtin_memmove(to.base + to_at, from.base + from_at, count);
}

inline void copy_pixels(window_pixels to, uint32_t to_at, memory_pixels from, uint32_t from_at,
                        uint32_t count)
{
    window_copy_in(to.base + to_at, from.base + from_at, count);
}

inline void copy_pixels(memory_pixels to, uint32_t to_at, window_pixels from, uint32_t from_at,
                        uint32_t count)
{
    window_copy_out(to.base + to_at, from.base + from_at, count);
}
#endif

}  // namespace gfx

#endif

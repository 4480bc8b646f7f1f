// Rectangles copied between surfaces, clipped to both: whole rows as
// blocks (one block when both surfaces are as wide as the rectangle, one
// call of the binding for all the rows within the window), or past a
// transparent colour (the binding's scan for runs within the window).  On one surface the copy runs
// in the direction that reads every source pixel before it is overwritten,
// which is what a copy through a temporary gives.
#include "surface_object.h"

using namespace gfx;

namespace {

int32_t smaller(int32_t a, int32_t b) { return a < b ? a : b; }

struct area {
    int32_t sx, sy, dx, dy, width, height;
};

// One axis of the rectangle cut down to what lies on both surfaces: both
// starts moved past what lies before either surface, the length cut to
// what lies within both; false when nothing is left.
[[gnu::always_inline]] inline bool clip_axis(int32_t &from, int32_t &to, int32_t &length, int32_t from_size,
                                             int32_t to_size)
{
    const int32_t before = smaller(smaller(from, to), 0);
    from -= before;
    to -= before;
    length = smaller(smaller(length + before, from_size - from), to_size - to);
    return length > 0;
}

// The area on both surfaces; false when nothing is left to copy (a
// rectangle copied onto itself included).  Inline in each entry point, so
// that its numbers stay in registers.
[[gnu::always_inline]] inline bool clip(const surface *src, const surface *dst, area &a)
{
    // Most rectangles lie wholly on both surfaces: nothing to cut (the
    // starts are at least 0 and the sums of 16-bit numbers cannot wrap).
    if ((a.sx | a.sy | a.dx | a.dy) >= 0 && uint32_t(a.sx + a.width) <= src->width &&
        uint32_t(a.dx + a.width) <= dst->width && uint32_t(a.sy + a.height) <= src->height &&
        uint32_t(a.dy + a.height) <= dst->height)
        return !(src == dst && a.sx == a.dx && a.sy == a.dy);  // an empty one copies nothing
    return clip_axis(a.sx, a.dx, a.width, src->width, dst->width) &&
        clip_axis(a.sy, a.dy, a.height, src->height, dst->height) &&
        !(src == dst && a.sx == a.dx && a.sy == a.dy);
}

// Whether the copy must run from the last pixel back: on one surface, with
// the destination after the source in memory.
bool backwards(const surface *src, const surface *dst, const area &a)
{
    return src == dst && (a.dy > a.sy || (a.dy == a.sy && a.dx > a.sx));
}

// Rows forwards, the first first: each a copy of its own, or within the
// window one rectangle for the binding.
template <typename D, typename S>
void copy_rows_forwards(D to, uint32_t to_at, uint32_t to_row, S from, uint32_t from_at, uint32_t from_row,
                        uint32_t width, uint32_t rows)
{
    for (; rows > 0; rows--, to_at += to_row, from_at += from_row)
        copy_pixels(to, to_at, from, from_at, width);
}

void copy_rows_forwards(window_pixels to, uint32_t to_at, uint32_t to_row, window_pixels from,
                        uint32_t from_at, uint32_t from_row, uint32_t width, uint32_t rows)
{
    window_copy_rows(to.base + to_at, to_row, from.base + from_at, from_row, width, rows);
}

template <typename D, typename S>
void copy_rows(D to, const surface *dst, S from, const surface *src, const area &a)
{
    const uint32_t to_row = dst->width, from_row = src->width;
    uint32_t to_at = uint32_t(a.dy) * to_row + uint32_t(a.dx);
    uint32_t from_at = uint32_t(a.sy) * from_row + uint32_t(a.sx);
    const uint32_t width = uint32_t(a.width);
    if (width == to_row && width == from_row) {
        copy_pixels(to, to_at, from, from_at, width * uint32_t(a.height));
        return;
    }
    if (backwards(src, dst, a)) {  // rows from the last up; each row a move
        to_at += (uint32_t(a.height) - 1) * to_row;
        from_at += (uint32_t(a.height) - 1) * from_row;
        for (int32_t y = 0; y < a.height; y++, to_at -= to_row, from_at -= from_row)
            copy_pixels(to, to_at, from, from_at, width);
        return;
    }
    copy_rows_forwards(to, to_at, to_row, from, from_at, from_row, width, uint32_t(a.height));
}

template <typename P> constexpr bool is_window = false;
template <> constexpr bool is_window<window_pixels> = true;

// Whether any of the four bytes of `four` is `byte`.
bool holds_byte(uint32_t four, uint8_t byte)
{
    const uint32_t x = four ^ (byte * 0x01010101u);
    return ((x - 0x01010101u) & ~x & 0x80808080u) != 0;
}

template <typename D, typename S>
void copy_masked(D to, const surface *dst, S from, const surface *src, const area &a, uint8_t transparent)
{
    const uint32_t to_row = dst->width, from_row = src->width;
    const uint32_t width = uint32_t(a.width);
    uint32_t to_at = uint32_t(a.dy) * to_row + uint32_t(a.dx);
    uint32_t from_at = uint32_t(a.sy) * from_row + uint32_t(a.sx);
    if (backwards(src, dst, a)) {
        to_at += (uint32_t(a.height) - 1) * to_row + width - 1;
        from_at += (uint32_t(a.height) - 1) * from_row + width - 1;
        for (int32_t y = 0; y < a.height; y++, to_at -= to_row - width, from_at -= from_row - width)
            for (uint32_t x = 0; x < width; x++, to_at--, from_at--) {
                const uint8_t colour = from.get(from_at);
                if (colour != transparent)
                    to.put(to_at, colour);
            }
        return;
    }
#if PLATFORM_WINDOW_COPY_MASKED
    if constexpr (is_window<D> && is_window<S>) {
        copy_masked_rows(to, to_at, to_row, from, from_at, from_row, width, uint32_t(a.height), transparent);
        return;
    }
#endif
    // Forwards four pixels at a time: all transparent, none, or one by one.
    // On one surface a destination before the source is only written
    // after each of its four source pixels has been read.
    const uint32_t all_transparent = transparent * 0x01010101u;
    const uint32_t groups = width / 4;
    for (int32_t y = 0; y < a.height; y++, to_at += to_row - width, from_at += from_row - width) {
        for (uint32_t n = groups; n > 0; n--, to_at += 4, from_at += 4) {
            const uint32_t four = from.get4(from_at);
            if (!holds_byte(four, transparent)) {
                to.put4(to_at, four);
                continue;
            }
            // A zero byte of `opaque` is a transparent pixel.
            const uint32_t opaque = four ^ all_transparent;
            if (opaque == 0)
                continue;
            if (uint8_t(opaque))
                to.put(to_at, uint8_t(four));
            if (uint8_t(opaque >> 8))
                to.put(to_at + 1, uint8_t(four >> 8));
            if (uint8_t(opaque >> 16))
                to.put(to_at + 2, uint8_t(four >> 16));
            if (uint8_t(opaque >> 24))
                to.put(to_at + 3, uint8_t(four >> 24));
        }
        for (uint32_t x = groups * 4; x < width; x++, to_at++, from_at++) {
            const uint8_t colour = from.get(from_at);
            if (colour != transparent)
                to.put(to_at, colour);
        }
    }
}

// f(from, to) with both surfaces' pixels.  Where every surface is reached
// through the window, the caller has selected it first, before anything
// was in the registers that the call may change.
template <typename F> void with_both_pixels(const surface *src, const surface *dst, F &&f)
{
#if PLATFORM_SURFACES_IN_WINDOW
    f(window_pixels{src->window_base}, window_pixels{dst->window_base});
#else
    with_pixels(src, [&](auto from) { with_pixels(dst, [&](auto to) { f(from, to); }); });
#endif
}

void select_window_first()
{
#if PLATFORM_SURFACES_IN_WINDOW
    select_window();
#endif
}

// A blit cut by the surfaces' edges, or on one surface.
void blit_cut(const surface *src, const surface *dst, area a)
{
    if (clip(src, dst, a))
        with_both_pixels(src, dst, [&](auto from, auto to) { copy_rows(to, dst, from, src, a); });
}

}  // namespace

extern "C" {

// The usual blit, from one surface wholly onto another (gfx.h's inline
// test), goes straight to the rows' copy: the rows are one block when both
// surfaces are as wide as the rectangle (they cannot overlap).
void blit_block(const surface *src, uint32_t from_at, surface *dst, uint32_t to_at, uint32_t count,
                uint32_t rows)
{
    select_window_first();
    const uint32_t from_row = src->width, to_row = dst->width;
    if (count == to_row && count == from_row) {
        count *= rows;
        rows = 1;
    }
    with_both_pixels(src, dst, [&](auto from, auto to) {
        copy_rows_forwards(to, to_at, to_row, from, from_at, from_row, count, rows);
    });
}

void blit_clipped(const surface *src, int16_t sx, int16_t sy, surface *dst, int16_t dx, int16_t dy,
                  uint16_t width, uint16_t height)
{
    select_window_first();
    if (src && dst)
        blit_cut(src, dst, area{sx, sy, dx, dy, width, height});
}

void blit_masked(const surface *src, int16_t sx, int16_t sy, surface *dst, int16_t dx, int16_t dy,
                 uint16_t width, uint16_t height, uint8_t transparent)
{
    select_window_first();
    area a = {sx, sy, dx, dy, width, height};
    if (!src || !dst || !clip(src, dst, a))
        return;
    with_both_pixels(src, dst, [&](auto from, auto to) { copy_masked(to, dst, from, src, a, transparent); });
}
}

// Rectangles copied between surfaces, clipped to both: whole rows as
// blocks (one block when both surfaces are as wide as the rectangle), or
// pixel by pixel past a transparent colour.  On one surface the copy runs
// in the direction that reads every source pixel before it is overwritten,
// which is what a copy through a temporary gives.
#include "surface_object.h"

using namespace gfx;

namespace {

int32_t smallest(int32_t a, int32_t b, int32_t c)
{
    const int32_t ab = a < b ? a : b;
    return ab < c ? ab : c;
}

struct area {
    int32_t sx, sy, dx, dy, width, height;
};

// Cuts the area down to what lies on both surfaces; false when nothing is
// left to copy (a rectangle copied onto itself included).
bool clip(const surface *src, const surface *dst, area &a)
{
    if (a.sx < 0) {
        a.dx -= a.sx;
        a.width += a.sx;
        a.sx = 0;
    }
    if (a.sy < 0) {
        a.dy -= a.sy;
        a.height += a.sy;
        a.sy = 0;
    }
    if (a.dx < 0) {
        a.sx -= a.dx;
        a.width += a.dx;
        a.dx = 0;
    }
    if (a.dy < 0) {
        a.sy -= a.dy;
        a.height += a.dy;
        a.dy = 0;
    }
    a.width = smallest(a.width, src->width - a.sx, dst->width - a.dx);
    a.height = smallest(a.height, src->height - a.sy, dst->height - a.dy);
    return a.width > 0 && a.height > 0 && !(src == dst && a.sx == a.dx && a.sy == a.dy);
}

// Whether the copy must run from the last pixel back: on one surface, with
// the destination after the source in memory.
bool backwards(const surface *src, const surface *dst, const area &a)
{
    return src == dst && (a.dy > a.sy || (a.dy == a.sy && a.dx > a.sx));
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
    for (int32_t y = 0; y < a.height; y++, to_at += to_row, from_at += from_row)
        copy_pixels(to, to_at, from, from_at, width);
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

}  // namespace

extern "C" {

void blit(const surface *src, int16_t sx, int16_t sy, surface *dst, int16_t dx, int16_t dy, uint16_t width,
          uint16_t height)
{
    area a = {sx, sy, dx, dy, width, height};
    if (!src || !dst || !clip(src, dst, a))
        return;
    with_pixels(src,
                [&](auto from) { with_pixels(dst, [&](auto to) { copy_rows(to, dst, from, src, a); }); });
}

void blit_masked(const surface *src, int16_t sx, int16_t sy, surface *dst, int16_t dx, int16_t dy,
                 uint16_t width, uint16_t height, uint8_t transparent)
{
    area a = {sx, sy, dx, dy, width, height};
    if (!src || !dst || !clip(src, dst, a))
        return;
    with_pixels(src, [&](auto from) {
        with_pixels(dst, [&](auto to) { copy_masked(to, dst, from, src, a, transparent); });
    });
}
}

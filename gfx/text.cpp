// Text on surfaces: 8 x 8 glyphs of the library's table (font8x8.h) side
// by side, the set pixels in the colour and the others left as they are.
// A glyph wholly on the surface goes row by row through a jump on the
// row's bits to that row's own stores, the window loaded once for the
// string; one that crosses an edge is clipped pixel by pixel.
#include "font8x8.h"
#include "surface_targets.h"

using namespace gfx;

namespace {

constexpr int32_t glyph_size = 8;

// Hides where a cursor came from, so that the compiler addresses the
// row's pixels from it by displacements instead of stepping a cursor of
// its own for each of them down the glyph.
template <typename T> inline void opaque(T &value) { __asm__("" : "+r"(value)); }

// The stores of the glyph row `Bits` at `c`, its first pixel: the leftmost
// pixel is the row's high bit.
template <unsigned Bits, typename P> inline void row_stores(typename P::held c, uint8_t colour)
{
    if (Bits & 0x80)
        P::put_held(c, colour);
    if (Bits & 0x40)
        P::put_held(c + 1, colour);
    if (Bits & 0x20)
        P::put_held(c + 2, colour);
    if (Bits & 0x10)
        P::put_held(c + 3, colour);
    if (Bits & 0x08)
        P::put_held(c + 4, colour);
    if (Bits & 0x04)
        P::put_held(c + 5, colour);
    if (Bits & 0x02)
        P::put_held(c + 6, colour);
    if (Bits & 0x01)
        P::put_held(c + 7, colour);
}

// A case for each of the 16 values of `bits`, the stores of row_stores<
// (n) << shift>.
#define GLYPH_ROW_CASE(n, shift)                                                                             \
    case (n):                                                                                                \
        row_stores<((n) << (shift)), P>(c, colour);                                                          \
        break;
#define GLYPH_ROW_CASES_4(n, shift)                                                                          \
    GLYPH_ROW_CASE(n, shift)                                                                                 \
    GLYPH_ROW_CASE(n + 1, shift) GLYPH_ROW_CASE(n + 2, shift) GLYPH_ROW_CASE(n + 3, shift)
#define GLYPH_ROW_CASES_16(n, shift)                                                                         \
    GLYPH_ROW_CASES_4(n, shift)                                                                              \
    GLYPH_ROW_CASES_4(n + 4, shift) GLYPH_ROW_CASES_4(n + 8, shift) GLYPH_ROW_CASES_4(n + 12, shift)

#if PLATFORM_16BIT
// The real-mode build's 64 KB hold the two halves' 16 cases each (a
// jump and a table a half): the 256 rows' own stores would be 10 KB.
template <typename P> void glyph_row(typename P::held c, uint32_t bits, uint8_t colour)
{
    switch (bits >> 4) {
        GLYPH_ROW_CASES_16(0, 4)
    }
    switch (bits & 15) {
        GLYPH_ROW_CASES_16(0, 0)
    }
}
#else
// A case for each of the 256 rows: one jump through a table a row.
template <typename P> void glyph_row(typename P::held c, uint8_t bits, uint8_t colour)
{
    switch (bits) {
        GLYPH_ROW_CASES_16(0, 0)
        GLYPH_ROW_CASES_16(16, 0)
        GLYPH_ROW_CASES_16(32, 0)
        GLYPH_ROW_CASES_16(48, 0)
        GLYPH_ROW_CASES_16(64, 0)
        GLYPH_ROW_CASES_16(80, 0)
        GLYPH_ROW_CASES_16(96, 0)
        GLYPH_ROW_CASES_16(112, 0)
        GLYPH_ROW_CASES_16(128, 0)
        GLYPH_ROW_CASES_16(144, 0)
        GLYPH_ROW_CASES_16(160, 0)
        GLYPH_ROW_CASES_16(176, 0)
        GLYPH_ROW_CASES_16(192, 0)
        GLYPH_ROW_CASES_16(208, 0)
        GLYPH_ROW_CASES_16(224, 0)
        GLYPH_ROW_CASES_16(240, 0)
    }
}
#endif

#undef GLYPH_ROW_CASE
#undef GLYPH_ROW_CASES_4
#undef GLYPH_ROW_CASES_16

// A glyph wholly on the surface from the held cursor of its top-left
// pixel.  The rows are counted up to 0 from below, the row's index and the
// loop's test in one register.
template <typename P>
void whole_glyph(typename P::held c, const uint8_t *rows, uint32_t width, uint8_t colour)
{
    const uint8_t *end = rows + glyph_size;
    for (int32_t i = -glyph_size; i != 0; i++, c += width) {
        opaque(c);
        glyph_row<P>(c, end[i], colour);
    }
}

// A glyph that crosses an edge of the surface, its pixels clipped.
template <typename P>
void clipped_glyph(const clipped<P> &t, int32_t x, int32_t y, const uint8_t *rows, uint8_t colour)
{
    if (x >= t.width || y >= t.height || x <= -glyph_size || y <= -glyph_size)
        return;
    for (int32_t row = 0; row < glyph_size; row++) {
        const uint32_t bits = rows[row];
        uint32_t mask = 0x80;
        for (int32_t column = 0; mask != 0; column++, mask >>= 1)
            if (bits & mask)
                t.plot(x + column, y + row, colour);
    }
}

// The glyphs of a line whose rows all lie on the surface take the whole
// glyph's path while x is below the line's limit, which is 0 (never) for
// the other lines.
template <typename P>
void draw_text(const clipped<P> &t, typename P::held origin, int32_t x, int32_t y, const char *text,
               uint8_t colour)
{
    const bool room = t.width >= glyph_size && t.height >= glyph_size;
    const uint32_t width = uint32_t(t.width), y_limit = uint32_t(t.height - glyph_size + 1);
    const uint32_t x_limit = uint32_t(t.width - glyph_size + 1);
    int32_t at_x = x, at_y = y;
    for (;;) {
        const bool whole_line = room && uint32_t(at_y) < y_limit;
        const uint32_t line_x_limit = whole_line ? x_limit : 0;
        const typename P::held line = origin + (whole_line ? uint32_t(at_y) * width : 0);
        for (;; at_x += glyph_size) {
            const uint8_t code = uint8_t(*text++);
            if (code == 0)
                return;
            if (code == '\n')
                break;
            if (uint32_t(at_x) < line_x_limit)
                whole_glyph<P>(line + at_x, font8x8[code], width, colour);
            else
                clipped_glyph(t, at_x, at_y, font8x8[code], colour);
        }
        at_x = x;
        at_y += glyph_size;
    }
}

}  // namespace

extern "C" {

void surface_draw_text(surface *s, int16_t x, int16_t y, const char *text, uint8_t colour)
{
    if (!s || !text)
        return;
    with_pixels(s, [&](auto p) { draw_text(clipped<decltype(p)>(p, s), p.hold(0), x, y, text, colour); });
}
}

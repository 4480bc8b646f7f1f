// Text on surfaces: 8 x 8 glyphs of the library's table (font8x8.h) side
// by side, the set pixels in the colour and the others left as they are.
#include "font8x8.h"
#include "surface_targets.h"

using namespace gfx;

namespace {

constexpr int32_t glyph_size = 8;

template <typename P>
void draw_glyph(const clipped<P> &t, int32_t x, int32_t y, const uint8_t *rows, uint8_t colour)
{
    if (x > t.width || y >= t.height || x <= -glyph_size || y <= -glyph_size)
        return;
    const bool whole = x >= 0 && y >= 0 && x <= t.width - glyph_size && y <= t.height - glyph_size;
    for (int32_t row = 0; row < glyph_size; row++) {
        const uint8_t bits = rows[row];
        if (!bits)
            continue;
        if (whole) {  // no pixel to clip: addresses along the row
            const uint32_t at = t.at(x, y + row);
            for (int32_t column = 0; column < glyph_size; column++)
                if (bits & (0x80 >> column))
                    t.pixels.put(at + uint32_t(column), colour);
        } else {
            for (int32_t column = 0; column < glyph_size; column++)
                if (bits & (0x80 >> column))
                    t.plot(x + column, y + row, colour);
        }
    }
}

}  // namespace

extern "C" {

void surface_draw_text(surface *s, int16_t x, int16_t y, const char *text, uint8_t colour)
{
    if (!s || !text)
        return;
    with_pixels(s, [&](auto p) {
        const clipped<decltype(p)> t(p, s);
        int32_t at_x = x, at_y = y;
        for (const char *c = text; *c; c++) {
            if (*c == '\n') {
                at_x = x;
                at_y += glyph_size;
                continue;
            }
            draw_glyph(t, at_x, at_y, font8x8[uint8_t(*c)], colour);
            at_x += glyph_size;
        }
    });
}
}

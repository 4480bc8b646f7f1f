// Text on surfaces: 8 x 8 glyphs of the library's table (font8x8.h) side
// by side, the set pixels in the colour and the others left as they are.
// A glyph wholly on the surface goes through its inked rows only (blank
// rows above and below it cost nothing), each row a jump on its bits to
// that row's own stores, every run of set pixels stored four, two or one
// at a time, the window loaded once for the string; one that crosses an
// edge is clipped pixel by pixel.
#include "font8x8.h"
#include "surface_targets.h"

using namespace gfx;

namespace {

constexpr int32_t glyph_size = 8;

// The set pixels of the glyph row `bits` from pixel x on: the leftmost
// pixel is the row's high bit.
constexpr unsigned run_from(unsigned bits, unsigned x)
{
    unsigned run = 0;
    for (; x < 8 && (bits & (0x80u >> x)); x++)
        run++;
    return run;
}

// The stores of the glyph row `Bits` at `c`, its first pixel, from pixel
// X on: each run of set pixels as few stores as its length allows (four
// pixels, then two, then one; unaligned, which the 386 allows), `four` the
// colour in each of its bytes.
template <unsigned Bits, unsigned X, typename P> inline void row_stores(typename P::held c, uint32_t four)
{
    if constexpr (X < 8) {
        constexpr unsigned run = run_from(Bits, X);
        if constexpr (run >= 4) {
            P::put4_held(c + X, four);
            row_stores<Bits, X + 4, P>(c, four);
        } else if constexpr (run >= 2) {
            P::put2_held(c + X, uint16_t(four));
            row_stores<Bits, X + 2, P>(c, four);
        } else if constexpr (run == 1) {
            P::put_held(c + X, uint8_t(four));
            row_stores<Bits, X + 1, P>(c, four);
        } else {
            row_stores<Bits, X + 1, P>(c, four);
        }
    }
}

// M(h, l) for each hexadecimal digit l after h, and for each of the 256
// pairs of digits: the rows' labels and code below.
// clang-format off
#define GLYPH_HEX_16(M, h) \
    M(h, 0) M(h, 1) M(h, 2) M(h, 3) M(h, 4) M(h, 5) M(h, 6) M(h, 7) \
    M(h, 8) M(h, 9) M(h, A) M(h, B) M(h, C) M(h, D) M(h, E) M(h, F)
#define GLYPH_HEX_256(M) \
    GLYPH_HEX_16(M, 0) GLYPH_HEX_16(M, 1) GLYPH_HEX_16(M, 2) GLYPH_HEX_16(M, 3) \
    GLYPH_HEX_16(M, 4) GLYPH_HEX_16(M, 5) GLYPH_HEX_16(M, 6) GLYPH_HEX_16(M, 7) \
    GLYPH_HEX_16(M, 8) GLYPH_HEX_16(M, 9) GLYPH_HEX_16(M, A) GLYPH_HEX_16(M, B) \
    GLYPH_HEX_16(M, C) GLYPH_HEX_16(M, D) GLYPH_HEX_16(M, E) GLYPH_HEX_16(M, F)
// clang-format on

// A glyph that crosses an edge of the surface, its pixels clipped.  Out
// of line, so that the whole glyphs' rows keep their numbers in registers.
template <typename P>
[[gnu::noinline]] void clipped_glyph(const clipped<P> &t, int32_t x, int32_t y, const uint8_t *rows,
                                     uint8_t colour)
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
// the other lines.  A whole glyph's rows are threaded code: each row's
// stores end in the step to the next row and the jump on its bits, with
// the cursor c, the rows' index i (counted up to 0) and the colour in
// registers throughout; which is why the rows live in this one function.
template <typename P>
void draw_text(const clipped<P> &t, typename P::held origin, int32_t x, int32_t y, const char *text,
               uint8_t colour)
{
#if PLATFORM_16BIT
    // The real-mode build's 64 KB hold a row as its two halves, 16 codes
    // each: the 256 rows' own stores would be 8 KB.
#define GLYPH_HALF_LABEL(h, l) &&left_##l,
#define GLYPH_RIGHT_LABEL(h, l) &&right_##l,
    static const void *const left_code[16] = {GLYPH_HEX_16(GLYPH_HALF_LABEL, 0)};
    static const void *const right_code[16] = {GLYPH_HEX_16(GLYPH_RIGHT_LABEL, 0)};
#define GLYPH_ROW_START goto *left_code[(bits = end[i]) >> 4]
#else
#define GLYPH_ROW_LABEL(h, l) &&row_##h##l,
    static const void *const row_code[256] = {GLYPH_HEX_256(GLYPH_ROW_LABEL)};
#define GLYPH_ROW_START goto *row_code[end[i]]
#endif
    const bool room = t.width >= glyph_size && t.height >= glyph_size;
    const uint32_t width = uint32_t(t.width), y_limit = uint32_t(t.height - glyph_size + 1);
    const uint32_t x_limit = uint32_t(t.width - glyph_size + 1), four = colour * 0x01010101u;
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
            if (uint32_t(at_x) >= line_x_limit) {
                clipped_glyph(t, at_x, at_y, font8x8[code], colour);
                continue;
            }
            const uint32_t inked = font8x8_inked[code];
            if (inked == 0)
                continue;
            const uint32_t first = inked & 15, count = inked >> 4;
            typename P::held c = line + at_x + first * width;
            const uint8_t *const end = font8x8[code] + first + count;
            int32_t i = -int32_t(count);
#if PLATFORM_16BIT
            uint32_t bits;
            GLYPH_ROW_START;
#define GLYPH_LEFT(h, l)                                                                                     \
    left_##l : row_stores<0x##l##0, 0, P>(c, four);                                                          \
    goto *right_code[bits & 15];
#define GLYPH_RIGHT(h, l)                                                                                    \
    right_##l : row_stores<0x0##l, 0, P>(c, four);                                                           \
    c += width;                                                                                              \
    if (++i != 0)                                                                                            \
        GLYPH_ROW_START;                                                                                     \
    continue;
            GLYPH_HEX_16(GLYPH_LEFT, 0)
            GLYPH_HEX_16(GLYPH_RIGHT, 0)
#else
            GLYPH_ROW_START;
#define GLYPH_ROW(h, l)                                                                                      \
    row_##h##l : row_stores<0x##h##l, 0, P>(c, four);                                                        \
    c += width;                                                                                              \
    if (++i != 0)                                                                                            \
        GLYPH_ROW_START;                                                                                     \
    continue;
            GLYPH_HEX_256(GLYPH_ROW)
#endif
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

// font_sheet OUT.png: the 256 glyphs of font8x8 as a mode 13h frame, 16
// codes to a row, with the high hex digit of each row down the left and the
// low digit of each column along the top, drawn with the same glyphs.
#include "frame_png.h"

#include <gfx/font8x8.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int cell_width = 18, cell_height = 11, left = 12, top = 11;
enum colour : uint8_t { background, cell, ink, label };

void draw_glyph(std::vector<uint8_t> &frame, int code, int x, int y, uint8_t colour)
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (font8x8[code][r] & (0x80 >> c))
                frame[(y + r) * frame_width + x + c] = colour;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: font_sheet OUT.png\n");
        return 2;
    }
    std::vector<uint8_t> frame(frame_bytes, background);
    uint8_t dac[dac_bytes] = {};
    const uint8_t colours[][3] = {{0, 0, 0}, {8, 8, 16}, {63, 63, 63}, {63, 48, 0}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            dac[i * 3 + k] = colours[i][k];

    const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        draw_glyph(frame, digits[i], left + i * cell_width + 5, 1, label);
        draw_glyph(frame, digits[i], 2, top + i * cell_height + 2, label);
    }
    for (int code = 0; code < 256; ++code) {
        const int x = left + (code % 16) * cell_width, y = top + (code / 16) * cell_height;
        for (int r = 1; r < cell_height; ++r)
            for (int c = 1; c < cell_width; ++c)
                frame[(y + r) * frame_width + x + c] = cell;
        draw_glyph(frame, code, x + 5, y + 2, ink);
    }
    const std::string error = write_frame_png(argv[1], frame.data(), dac);
    if (!error.empty()) {
        std::fprintf(stderr, "font_sheet: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}

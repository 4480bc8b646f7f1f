// The library's 8 x 8 code page 437 glyphs against their sources (the
// console font, read here with zlib, and the drawn ASCII art, parsed here)
// and against what every code page 437 table shows: blanks where there is
// no ink, a picture for every other code, block elements that fill their
// part of the cell.
#include <gfx/font8x8.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <bitset>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using glyph = std::array<uint8_t, 8>;

glyph table_glyph(int code)
{
    glyph g;
    for (int r = 0; r < 8; ++r)
        g[r] = font8x8[code][r];
    return g;
}

int ink(const glyph &g)
{
    int n = 0;
    for (uint8_t row : g)
        n += int(std::bitset<8>(row).count());
    return n;
}

std::string picture(const glyph &g)
{
    std::string s;
    for (uint8_t row : g) {
        s += '\n';
        for (int c = 0; c < 8; ++c)
            s += (row & (0x80 >> c)) ? 'X' : '.';
    }
    return s;
}

// A PSF version 1 font with a Unicode table: each single code point's glyph.
std::map<uint32_t, glyph> console_font_glyphs(const char *path)
{
    std::vector<uint8_t> data;
    gzFile f = gzopen(path, "rb");
    if (!f)
        return {};
    uint8_t buf[4096];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0)
        data.insert(data.end(), buf, buf + n);
    gzclose(f);
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04 || data[3] != 8 || !(data[2] & 0x02))
        return {};
    const size_t count = (data[2] & 0x01) ? 512 : 256;
    std::map<uint32_t, glyph> glyphs;
    size_t pos = 4 + count * 8;
    for (size_t i = 0; i < count; ++i) {
        bool sequence = false;
        for (;;) {
            if (pos + 2 > data.size())
                return {};
            const uint32_t v = data[pos] | data[pos + 1] << 8;
            pos += 2;
            if (v == 0xFFFF)
                break;
            if (v == 0xFFFE)
                sequence = true;
            else if (!sequence && !glyphs.count(v))
                std::copy_n(&data[4 + i * 8], 8, glyphs[v].begin());
        }
    }
    return glyphs;
}

// The drawn glyphs: "CODEh U+POINT name" and 8 rows of X and '.'.
std::map<int, glyph> drawn_glyphs(const char *path)
{
    std::ifstream in(path);
    std::map<int, glyph> drawn;
    std::string line;
    while (std::getline(in, line)) {
        unsigned code;
        if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%2xh U+", &code) != 1)
            continue;
        glyph g{};
        for (int r = 0; r < 8 && std::getline(in, line); ++r)
            for (int c = 0; c < 8 && c < int(line.size()); ++c)
                if (line[c] == 'X')
                    g[r] |= uint8_t(0x80 >> c);
        drawn[int(code)] = g;
    }
    return drawn;
}

TEST(font, only_nul_space_and_no_break_space_are_blank)
{
    for (int code = 0; code < 256; ++code) {
        const bool blank = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(ink(table_glyph(code)) == 0, blank) << std::hex << code << picture(table_glyph(code));
    }
}

TEST(font, no_two_codes_share_a_glyph)
{
    std::map<glyph, int> first_code;
    for (int code = 1; code < 255; ++code) {
        if (code == 0x20)
            continue;
        auto [it, fresh] = first_code.emplace(table_glyph(code), code);
        EXPECT_TRUE(fresh) << std::hex << code << " looks like " << it->second << picture(it->first);
    }
}

// Their shapes pin the layout: row 0 at the top, bit 7 the leftmost pixel.
TEST(font, block_elements_fill_their_part_of_the_cell)
{
    const struct {
        int code;
        glyph rows;
    } cases[] = {
        {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // full block
        {0xDC, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},  // lower half
        {0xDD, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},  // left half
        {0xDE, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},  // right half
        {0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // upper half
    };
    for (const auto &c : cases)
        EXPECT_EQ(picture(table_glyph(c.code)), picture(c.rows)) << std::hex << c.code;
    // Light, medium and dark shade, then the full block.
    EXPECT_LT(ink(table_glyph(0xB0)), ink(table_glyph(0xB1)));
    EXPECT_LT(ink(table_glyph(0xB1)), ink(table_glyph(0xB2)));
    EXPECT_LT(ink(table_glyph(0xB2)), ink(table_glyph(0xDB)));
}

TEST(font, codes_take_the_console_font_s_glyph_for_their_code_point)
{
    const auto font = console_font_glyphs(CONSOLE_FONT);
    ASSERT_FALSE(font.empty()) << "cannot read " << CONSOLE_FONT;
    const struct {
        int code;
        uint32_t point;
    } cases[] = {
        {0x01, 0x263A}, {0x03, 0x2665}, {0x18, 0x2191}, {0x1E, 0x25B2}, {0x41, 'A'},    {0x7A, 'z'},
        {0x7F, 0x2302}, {0x82, 0x00E9}, {0x9B, 0x00A2}, {0xAB, 0x00BD}, {0xB0, 0x2591}, {0xBA, 0x2551},
        {0xC9, 0x2554}, {0xCE, 0x256C}, {0xE1, 0x00DF}, {0xF7, 0x2248}, {0xFB, 0x221A},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(font.count(c.point)) << std::hex << c.point;
        EXPECT_EQ(picture(table_glyph(c.code)), picture(font.at(c.point))) << std::hex << c.code;
    }
}

TEST(font, drawn_codes_take_the_drawn_glyph)
{
    const auto drawn = drawn_glyphs(DRAWN_GLYPHS);
    ASSERT_GT(drawn.size(), 0u) << "cannot read " << DRAWN_GLYPHS;
    for (const auto &[code, g] : drawn)
        EXPECT_EQ(picture(table_glyph(code)), picture(g)) << std::hex << code;
}

}  // namespace

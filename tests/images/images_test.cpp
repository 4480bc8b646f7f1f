// PCX and BMP images on the simulated PC: files saved and loaded again,
// small files made by hand whose pixels and palette are known, the bytes
// the savers write, damaged and unsupported files refused without harm,
// and files exchanged with netpbm, an ordinary image tool on Linux.  The
// suite runs again under the address, leak and undefined-behaviour
// sanitizers, which catch what a refused file might leave behind.
#include "../sim_fixture.h"

#include <gfx/image_codec.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

namespace {

using bytes = std::vector<uint8_t>;

// A copy of a picture independent of any surface: width x height bytes, row after row from the
// top, so it can be compared after the surface is destroyed.
struct image {
    uint16_t width, height;
    bytes pixels;
};

// The counters are 32 bits wide because a width may be 65535, which an int16_t never reaches. From
// column 32768 on the cast gives a negative coordinate, so those pixels do not come from the
// surface; random_image puts 0 there to match.
image image_of(const surface *s)
{
    image out{surface_width(s), surface_height(s), {}};
    for (int32_t y = 0; y < out.height; y++)
        for (int32_t x = 0; x < out.width; x++)
            out.pixels.push_back(surface_get_pixel(s, int16_t(x), int16_t(y)));
    return out;
}

// A surface holding the pixels, row after row.
surface *surface_of(uint16_t width, uint16_t height, const bytes &pixels)
{
    // If the surface cannot be created the loop does not run and the null pointer is returned, for
    // the caller to check. Otherwise the caller owns the surface and destroys it.
    surface *s = surface_create(width, height);
    for (uint32_t i = 0; s && i < pixels.size(); i++)
        surface_put_pixel(s, int16_t(i % width), int16_t(i / width), pixels[i]);
    return s;
}

bool same_palette(const palette_entry *a, const palette_entry *b)
{
    return std::memcmp(a, b, PALETTE_SIZE * sizeof(palette_entry)) == 0;
}

// Takes a component of 0 to 63 and repeats its top two bits at the bottom, so the full range is
// reached: 63 gives 252 + 3 = 255, 32 gives 128 + 2 = 130, 1 gives 4. Shifting right by 2 gets the
// original back.
uint8_t to_8_bits(uint8_t c) { return uint8_t(c << 2 | c >> 4); }

// Overwrites two bytes already in the vector, low byte first, and drops the upper half of v. It
// does not grow the vector, so at + 1 must lie inside it.
void put16(bytes &b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(bytes &b, size_t at, uint32_t v)
{
    put16(b, at, v);
    put16(b, at + 2, v >> 16);
}

// A version 5 PCX: the header, the encoded rows as given, the palette
// (entry i = (i, 255 - i, i / 2) in 8 bits, unless told otherwise).
bytes pcx_file(uint16_t x_min, uint16_t y_min, uint16_t x_max, uint16_t y_max, uint16_t bytes_per_line,
               const bytes &data)
{
    // The header starts as 128 zero bytes and only the fields needed are set. The corners are
    // inclusive, so columns 10 to 12 make a width of 3. Nothing checks the data against the size,
    // which lets the tests build files that contradict themselves.
    bytes f(128, 0);
    f[0] = 0x0A, f[1] = 5, f[2] = 1, f[3] = 8, f[65] = 1;
    put16(f, 4, x_min), put16(f, 6, y_min), put16(f, 8, x_max), put16(f, 10, y_max);
    put16(f, 66, bytes_per_line), put16(f, 68, 1);
    f.insert(f.end(), data.begin(), data.end());
    // The marker and 256 entries of 3 bytes make 769 bytes, so the marker is always at size - 769,
    // where the damage cases and the saver test look for it.
    f.push_back(0x0C);
    for (int i = 0; i < 256; i++) {
        f.push_back(uint8_t(i));
        f.push_back(uint8_t(255 - i));
        f.push_back(uint8_t(i / 2));
    }
    return f;
}

// An 8-bit BMP with a BITMAPINFOHEADER, `colours` table entries (biClrUsed;
// 0 for 256) of entry i = blue i, green 2i, red 255 - i, and the rows as
// given (already padded and in file order).
bytes bmp_file(int32_t width, int32_t height, uint32_t colours, const bytes &rows)
{
    const uint32_t entries = colours ? colours : 256;
    bytes f(54, 0);
    f[0] = 'B', f[1] = 'M';
    // The pixel data starts after the 54 header bytes and the 4-byte entries: at 1078 for 256
    // colours, at 62 for 2. A negative height, which means rows from the top down, passes through
    // the cast as its two's complement.
    put32(f, 10, 54 + 4 * entries);
    put32(f, 14, 40), put32(f, 18, uint32_t(width)), put32(f, 22, uint32_t(height));
    put16(f, 26, 1), put16(f, 28, 8), put32(f, 46, colours);
    for (uint32_t i = 0; i < entries; i++) {
        f.push_back(uint8_t(i));
        f.push_back(uint8_t(2 * i));
        f.push_back(uint8_t(255 - i));
        f.push_back(0);
    }
    f.insert(f.end(), rows.begin(), rows.end());
    put32(f, 2, uint32_t(f.size()));
    return f;
}

class images : public sim_test {
protected:
    void SetUp() override
    {
        sim_test::SetUp();
        std::string pattern = testing::TempDir() + "images-XXXXXX";
        // mkdtemp replaces the X's in the string itself, so the name is copied to dir_ only
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string path(const std::string &name) const { return dir_ + "/" + name; }

    std::string write(const std::string &name, const bytes &contents) const
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is handed to a loader.
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char *>(contents.data()), std::streamsize(contents.size()));
        return path(name);
    }
    bytes read(const std::string &name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Loads a file of these bytes: the pixels, or nothing, and the palette.
    surface *load(const bytes &contents, palette_entry *pal) const
    {
        // The same file name is used each time, so a load replaces the file of the one before. The
        // caller destroys the surface, and pal may be null when the palette is not wanted.
        return load_image(write("in.img", contents).c_str(), pal);
    }

    std::vector<std::string> files_in_folder() const
    {
        std::vector<std::string> names;
        if (DIR *d = opendir(dir_.c_str())) {
            while (const dirent *e = readdir(d))
                if (e->d_name[0] != '.')
                    names.push_back(e->d_name);
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_;
};

// Pixels in runs of random lengths and colours (some of them C0h and up,
// which PCX must escape), and a palette of random 6-bit components.  The
// surface operations reach columns up to 32767: any further are 0.
image random_image(uint16_t width, uint16_t height, std::mt19937 &random)
{
    image out{width, height, {}};
    while (out.pixels.size() < uint32_t(width) * height) {
        const uint8_t colour = uint8_t(random());
        // About one draw in four makes a run of 0 to 129 pixels, which can exceed the 63 that one
        // PCX run holds; the others are single pixels. A run of 0 adds nothing and the loop draws
        // again. The inner loop stops at the last pixel, so the size is exact.
        const uint32_t run = random() % 4 == 0 ? random() % 130 : 1;
        for (uint32_t i = 0; i < run && out.pixels.size() < uint32_t(width) * height; i++)
            out.pixels.push_back(out.pixels.size() % width > 32767 ? 0 : colour);
    }
    return out;
}

void random_palette(palette_entry *pal, std::mt19937 &random)
{
    for (int i = 0; i < PALETTE_SIZE; i++)
        pal[i] = {uint8_t(random() % 64), uint8_t(random() % 64), uint8_t(random() % 64)};
}

using saver = int (*)(const char *, const surface *, const palette_entry *);

TEST_F(images, saved_then_loaded_give_the_same_pixels_and_palette)
{
    // Widths about PCX's longest run and BMP's row padding, the 16-bit
    // build's largest surface (64 KB) and the widest one.
    const struct {
        uint16_t width, height;
    } sizes[] = {{1, 1},  {2, 3},   {3, 2},     {63, 2},    {64, 1},
                 {65, 4}, {127, 3}, {320, 200}, {256, 256}, {65535, 1}};
    // A fixed seed makes the same pictures in each run, so a failure can be repeated. One
    // generator serves all the sizes: adding or moving a size changes the pictures after it.
    std::mt19937 random(12);
    for (const auto &size : sizes) {
        const image original = random_image(size.width, size.height, random);
        palette_entry pal[PALETTE_SIZE];
        random_palette(pal, random);
        surface *s = surface_of(size.width, size.height, original.pixels);
        ASSERT_NE(s, nullptr);
        for (const auto &[name, save] :
             {std::pair<const char *, saver>{"a.pcx", save_pcx}, {"a.bmp", save_bmp}}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            ASSERT_EQ(save(path(name).c_str(), s, pal), 0);
            // Starts as zeros, so a loader that returned the pixels but never filled the palette
            // would fail the comparison with the random one.
            palette_entry loaded[PALETTE_SIZE] = {};
            surface *back = load_image(path(name).c_str(), loaded);
            ASSERT_NE(back, nullptr);
            const image got = image_of(back);
            EXPECT_EQ(got.width, size.width);
            EXPECT_EQ(got.height, size.height);
            EXPECT_TRUE(got.pixels == original.pixels);
            EXPECT_TRUE(same_palette(loaded, pal));
            surface_destroy(back);
        }
        surface_destroy(s);
    }
}

TEST_F(images, the_screen_is_saved_from_the_frame)
{
    set_mode_13h();
    draw_line(0, 0, 319, 199, 200);
    fill_rect(10, 10, 40, 20, 0xC3);
    palette_entry pal[PALETTE_SIZE] = {};
    pal[200] = {63, 0, 31};
    // The frame is copied before saving, so the file is compared with what was on the screen at
    // that time. The file is loaded with a null palette, which asks for the pixels alone.
    const image frame = image_of(screen_surface());
    ASSERT_EQ(save_pcx(path("screen.pcx").c_str(), screen_surface(), pal), 0);
    surface *back = load_image(path("screen.pcx").c_str(), nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(image_of(back).pixels == frame.pixels);
    surface_destroy(back);
}

// Files whose decoding is known: PCX row padding, a window that does not
// start at 0, literals and runs (an escaped C5h among them); BMP rows in
// both orders with their padding, and a short colour table.
TEST_F(images, hand_made_files_load_as_their_formats_say)
{
    // In the first PCX, C2h 07h gives two 7s and C1h C5h one C5h, then 09h is padding; C3h 01h
    // gives three 1s and 02h is padding. In the 1 x 1 file, C0h 33h adds no pixel, 04h is the
    // pixel and 05h the padding.
    struct known {
        const char *name;
        bytes file;
        image expected;
        palette_entry entry_1, entry_200;  // 6 bits each
    };
    // The 8-bit components lose their low two bits on loading. Entry 200 of the PCX is (200, 55,
    // 100), which gives (50, 13, 25). In the BMP it is red 55, green 400 - 256 = 144, blue 200,
    // which gives (13, 36, 50). With a table of 2 colours, entry 200 is not in the file and must
    // be black.
    const palette_entry pcx_1 = {0, 63, 0}, pcx_200 = {50, 13, 25};
    const palette_entry bmp_1 = {63, 0, 0}, bmp_200 = {13, 36, 50}, black = {0, 0, 0};
    const known files[] = {
        {"PCX, 3 x 2 at (10, 20), rows of 4 bytes, the padding byte not a pixel",
         pcx_file(10, 20, 12, 21, 4, {0xC2, 0x07, 0xC1, 0xC5, 0x09, 0xC3, 0x01, 0x02}),
         {3, 2, {7, 7, 0xC5, 1, 1, 1}},
         pcx_1,
         pcx_200},
        {"PCX, 1 x 1, a run of 0 ignored",
         pcx_file(0, 0, 0, 0, 2, {0xC0, 0x33, 0x04, 0x05}),
         {1, 1, {4}},
         pcx_1,
         pcx_200},
        {"BMP, 3 x 2 bottom-up",
         bmp_file(3, 2, 0, {4, 5, 6, 0, 1, 2, 3, 0}),
         {3, 2, {1, 2, 3, 4, 5, 6}},
         bmp_1,
         bmp_200},
        {"BMP, 3 x 2 top-down, 2 colours",
         bmp_file(3, -2, 2, {1, 2, 3, 0, 4, 5, 6, 0}),
         {3, 2, {1, 2, 3, 4, 5, 6}},
         bmp_1,
         black},
        {"BMP, 5 x 2, the last row's padding left out",
         bmp_file(5, 2, 0, {9, 9, 9, 9, 9, 0, 0, 0, 1, 2, 3, 4, 5}),
         {5, 2, {1, 2, 3, 4, 5, 9, 9, 9, 9, 9}},
         bmp_1,
         bmp_200},
    };
    for (const known &k : files) {
        SCOPED_TRACE(k.name);
        palette_entry pal[PALETTE_SIZE];
        surface *s = load(k.file, pal);
        ASSERT_NE(s, nullptr);
        const image got = image_of(s);
        EXPECT_EQ(got.width, k.expected.width);
        EXPECT_EQ(got.height, k.expected.height);
        EXPECT_EQ(got.pixels, k.expected.pixels);
        EXPECT_EQ(std::memcmp(&pal[1], &k.entry_1, 3), 0);
        EXPECT_EQ(std::memcmp(&pal[200], &k.entry_200, 3), 0);
        surface_destroy(s);
    }
}

TEST_F(images, savers_write_the_formats_bytes)
{
    // Row 0: C5h C5h 7 (a run, an escaped literal would be C1h C5h); row 1:
    // 64 pixels of 11h, more than one run holds; the palette's 63 is 255.
    bytes pixels(2 * 64, 0x11);
    pixels[0] = pixels[1] = 0xC5, pixels[2] = 7;
    std::fill(pixels.begin() + 3, pixels.begin() + 64, 0);
    palette_entry pal[PALETTE_SIZE] = {};
    pal[0] = {63, 32, 1};
    pal[255] = {1, 2, 3};
    surface *s = surface_of(64, 2, pixels);
    ASSERT_EQ(save_pcx(path("a.pcx").c_str(), s, pal), 0);
    ASSERT_EQ(save_bmp(path("a.bmp").c_str(), s, pal), 0);
    surface_destroy(s);

    const bytes pcx = read("a.pcx");
    // Row 0 takes 5 bytes: C2h C5h, 07h, and FDh 00h for its 61 zeros. Row 1 takes 3: FFh 11h for
    // 63 pixels and a plain 11h for the last. The runs stop at the end of a row, as readers decode
    // row by row.
    ASSERT_EQ(pcx.size(), 128u + 5 + 3 + 769);
    EXPECT_EQ(bytes(pcx.begin(), pcx.begin() + 4), (bytes{0x0A, 5, 1, 8}));
    EXPECT_EQ(pcx[8] | pcx[9] << 8, 63);   // x_max
    EXPECT_EQ(pcx[10] | pcx[11] << 8, 1);  // y_max
    EXPECT_EQ(pcx[65], 1);                 // planes
    EXPECT_EQ(pcx[66] | pcx[67] << 8, 64);
    EXPECT_EQ(bytes(pcx.begin() + 128, pcx.begin() + 136),
              (bytes{0xC2, 0xC5, 0x07, 0xFD, 0x00, 0xFF, 0x11, 0x11}));
    const size_t table = pcx.size() - 769;
    EXPECT_EQ(pcx[table], 0x0C);
    EXPECT_EQ(bytes(pcx.begin() + table + 1, pcx.begin() + table + 4), (bytes{255, 130, 4}));
    EXPECT_EQ(bytes(pcx.end() - 3, pcx.end()), (bytes{4, 8, 12}));

    const bytes bmp = read("a.bmp");
    // Rows of 64 bytes are already a multiple of 4, so no padding is added. The bottom row comes
    // first at 1078, and row 0 follows at 1142.
    ASSERT_EQ(bmp.size(), 54u + 1024 + 2 * 64);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(bmp[10] | bmp[11] << 8, 1078);
    EXPECT_EQ(bmp[14], 40);
    EXPECT_EQ(bmp[28], 8);
    EXPECT_EQ(bytes(bmp.begin() + 54, bmp.begin() + 58), (bytes{4, 130, 255, 0}));  // blue, green, red
    EXPECT_EQ(bmp[1078], 0x11);                                                     // the bottom row first
    EXPECT_EQ(bytes(bmp.begin() + 1078 + 64, bmp.begin() + 1078 + 67), (bytes{0xC5, 0xC5, 7}));
}

// Each case a valid file and what damages it.
struct damage {
    const char *name;
    // Builds the file anew on each call, so a change made for one case cannot reach another.
    std::function<bytes()> file;
};

// Valid as it stands, like the BMP below it. A case made by changing one field can therefore be
// refused only because of that change.
bytes pcx_3x2() { return pcx_file(0, 0, 2, 1, 4, {0xC2, 0x07, 0xC1, 0xC5, 0x09, 0xC3, 0x01, 0x02}); }
bytes bmp_3x2() { return bmp_file(3, 2, 0, {4, 5, 6, 0, 1, 2, 3, 0}); }

// The lambda holds copies of base and f and so may outlive this call, as it must when stored in
// the table of cases. Since the lambda is not mutable, f has to be callable as const.
template <typename F> std::function<bytes()> changed(bytes (*base)(), F f)
{
    return [base, f] {
        bytes b = base();
        f(b);
        return b;
    };
}
std::function<bytes()> cut(bytes (*base)(), size_t keep)
{
    return changed(base, [keep](bytes &b) { b.resize(keep); });
}
std::function<bytes()> cut_by(bytes (*base)(), size_t lose)
{
    // lose must not exceed the size of the file, or the subtraction would wrap to a huge size.
    return changed(base, [lose](bytes &b) { b.resize(b.size() - lose); });
}

TEST_F(images, damaged_or_unsupported_files_give_null_and_no_harm)
{
    // Many cases sit just past a limit. An x_max of FFFFh from 0 is a width of 65536, which would
    // wrap to 0 in 16 bits; a height of -2^31 has no positive int32_t. Setting byte 133 to C5h
    // puts 5 pixels in a row of 4 bytes. Cutting 2 bytes from the BMP takes a pixel as well as the
    // padding, whereas missing padding alone is accepted.
    const damage cases[] = {
        {"empty file", [] { return bytes{}; }},
        {"neither format", changed(pcx_3x2, [](bytes &b) { b[0] = 0x0B; })},
        {"PCX header cut", cut(pcx_3x2, 100)},
        {"PCX rows cut, palette gone", cut(pcx_3x2, 128 + 5)},
        {"PCX palette cut", cut_by(pcx_3x2, 1)},
        {"PCX without a palette marker", changed(pcx_3x2, [](bytes &b) { b[b.size() - 769] = 0x0B; })},
        {"PCX version 3", changed(pcx_3x2, [](bytes &b) { b[1] = 3; })},
        {"PCX not encoded", changed(pcx_3x2, [](bytes &b) { b[2] = 0; })},
        {"PCX of 4 bits", changed(pcx_3x2, [](bytes &b) { b[3] = 4; })},
        {"PCX of 3 planes", changed(pcx_3x2, [](bytes &b) { b[65] = 3; })},
        {"PCX x_max before x_min", changed(pcx_3x2, [](bytes &b) { b[4] = 5; })},
        {"PCX y_max before y_min", changed(pcx_3x2, [](bytes &b) { b[6] = 2; })},
        {"PCX 65536 wide", changed(pcx_3x2, [](bytes &b) { b[8] = b[9] = 0xFF; })},
        {"PCX rows shorter than the width", changed(pcx_3x2, [](bytes &b) { b[66] = 2; })},
        {"PCX run past the end of a row", changed(pcx_3x2, [](bytes &b) { b[128] = 0xC4; })},
        {"PCX run past the end of the image", changed(pcx_3x2, [](bytes &b) { b[128 + 5] = 0xC5; })},
        {"PCX rows running into the palette",
         [] {
             // The first run fills row 0. The second is a count with no value byte, so a loader
             // that did not stop at the palette would take the marker 0Ch as its colour and read
             // on through the table.
             return pcx_file(0, 0, 2, 1, 4, {0xC4, 0x07, 0xC3});
         }},
        {"PCX claiming more rows than its data can hold",
         changed(pcx_3x2, [](bytes &b) { b[10] = b[11] = 0xFF; })},
        {"BMP header cut", cut(bmp_3x2, 53)},
        {"BMP colour table cut", cut(bmp_3x2, 54 + 1000)},
        {"BMP rows cut", cut_by(bmp_3x2, 2)},
        {"BMP of the OS/2 header", changed(bmp_3x2, [](bytes &b) { put32(b, 14, 12); })},
        {"BMP of 2 planes", changed(bmp_3x2, [](bytes &b) { put16(b, 26, 2); })},
        {"BMP of 24 bits", changed(bmp_3x2, [](bytes &b) { put16(b, 28, 24); })},
        {"BMP of 4 bits", changed(bmp_3x2, [](bytes &b) { put16(b, 28, 4); })},
        {"BMP run-length encoded", changed(bmp_3x2, [](bytes &b) { put32(b, 30, 1); })},
        {"BMP 0 wide", changed(bmp_3x2, [](bytes &b) { put32(b, 18, 0); })},
        {"BMP of negative width", changed(bmp_3x2, [](bytes &b) { put32(b, 18, uint32_t(-3)); })},
        {"BMP 65536 wide", changed(bmp_3x2, [](bytes &b) { put32(b, 18, 65536); })},
        {"BMP 0 high", changed(bmp_3x2, [](bytes &b) { put32(b, 22, 0); })},
        {"BMP of height -2^31", changed(bmp_3x2, [](bytes &b) { put32(b, 22, 0x80000000u); })},
        {"BMP of 257 colours", changed(bmp_3x2, [](bytes &b) { put32(b, 46, 257); })},
        {"BMP pixels inside the colour table", changed(bmp_3x2, [](bytes &b) { put32(b, 10, 54 + 1020); })},
        {"BMP pixels past the end", changed(bmp_3x2, [](bytes &b) { put32(b, 10, 0xFFFFFFF0u); })},
        {"BMP taller than its rows", changed(bmp_3x2, [](bytes &b) { put32(b, 22, 0xFFFF); })},
    };
    // Entries differ from one another, so a palette written in part, or shifted, before the
    // refusal is noticed.
    palette_entry untouched[PALETTE_SIZE];
    for (int i = 0; i < PALETTE_SIZE; i++)
        untouched[i] = {uint8_t(i), 7, 9};
    for (const damage &d : cases) {
        SCOPED_TRACE(d.name);
        const bytes file = d.file();
        palette_entry pal[PALETTE_SIZE];
        std::memcpy(pal, untouched, sizeof pal);
        EXPECT_EQ(load(file, pal), nullptr);
        EXPECT_TRUE(same_palette(pal, untouched));
    }
    EXPECT_EQ(load_image(path("missing.pcx").c_str(), nullptr), nullptr);
    EXPECT_EQ(load_image(nullptr, nullptr), nullptr);
}

// 300 x 300 is 90,000 pixels: an image on the 32-bit build, and more than
// a surface holds on the real-mode one.
TEST_F(images, images_larger_than_a_surface_give_null)
{
    // Four runs of 63 and one of 48 make the 300 pixels of a row. As 300 is a multiple of 4, the
    // BMP needs no padding either.
    bytes rows;
    for (int y = 0; y < 300; y++)
        rows.insert(rows.end(), {0xFF, 1, 0xFF, 1, 0xFF, 1, 0xFF, 1, 0xF0, 1});
    const bytes pcx = pcx_file(0, 0, 299, 299, 300, rows);
    const bytes bmp = bmp_file(300, 300, 0, bytes(300 * 300, 1));
    for (const bytes *file : {&pcx, &bmp}) {
        surface *s = load(*file, nullptr);
        EXPECT_EQ(s != nullptr, !far_model);
        // The last pixel sits at offset 89,999, beyond what 16 bits can count, so a truncated
        // offset would be likely to show here.
        if (s)
            EXPECT_EQ(surface_get_pixel(s, 299, 299), 1);
        surface_destroy(s);
    }
}

TEST_F(images, saves_that_cannot_be_made_return_minus_one)
{
    palette_entry pal[PALETTE_SIZE] = {};
    surface *s = surface_create(4, 4);
    // The casts give both list elements one type, which the loop needs to deduce the list.
    for (saver save : {saver(save_pcx), saver(save_bmp)}) {
        EXPECT_EQ(save(path("no/such/folder.img").c_str(), s, pal), -1);
        EXPECT_EQ(save(dir_.c_str(), s, pal), -1);  // a folder, not a file
        EXPECT_EQ(save(path("a.img").c_str(), nullptr, pal), -1);
        EXPECT_EQ(save(path("a.img").c_str(), s, nullptr), -1);
    }
    surface_destroy(s);
}

// A save over an existing file on a disk that fills up: the file size
// limit (RLIMIT_FSIZE, with SIGXFSZ ignored) cuts the writes short as a
// full disk would.  The old file stays byte for byte and nothing else is
// left in the folder; once there is room, the save replaces it.
TEST_F(images, a_failed_save_leaves_the_old_file_and_a_good_one_replaces_it)
{
    palette_entry pal[PALETTE_SIZE] = {};
    surface *s = surface_create(64, 64);
    const bytes old(3000, 0xA5);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    for (saver save : {saver(save_pcx), saver(save_bmp)}) {
        write("keep.img", old);
        rlimit small = before;
        small.rlim_cur = 500;  // less than either file's palette
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int failed = save(path("keep.img").c_str(), s, pal);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
        EXPECT_EQ(failed, -1);
        EXPECT_EQ(read("keep.img"), old);
        EXPECT_EQ(files_in_folder(), std::vector<std::string>{"keep.img"});

        EXPECT_EQ(save(path("keep.img").c_str(), s, pal), 0);
        surface *loaded = load_image(path("keep.img").c_str(), nullptr);
        EXPECT_NE(loaded, nullptr);
        surface_destroy(loaded);
        EXPECT_EQ(files_in_folder(), std::vector<std::string>{"keep.img"});
    }
    std::signal(SIGXFSZ, ignored);
    surface_destroy(s);
}

// A sink that fails its nth write: the savers report it.
struct failing_sink : gfx::byte_sink {
    int writes_left;
    explicit failing_sink(int n)
        : writes_left(n)
    { }
    // Ignores the data and succeeds for the first n calls: with n = 2 the answers are true, true,
    // false.
    bool write(const uint8_t *, uint32_t) override { return writes_left-- > 0; }
};
struct flat_origin : gfx::pixel_origin {
    flat_origin(uint16_t w, uint16_t h) { width = w, height = h; }
    // Answers for any position without storing pixels, so the encoders can be run with no surface
    // at all.
    void get(uint32_t, uint8_t *to, uint32_t count) override { std::memset(to, 0x5A, count); }
};

TEST_F(images, a_failed_write_fails_the_save)
{
    palette_entry pal[PALETTE_SIZE] = {};
    // The failure moves from the first write to the third. The encoders have to make at least
    // three writes for this image, or n = 2 would let the save succeed.
    for (int n : {0, 1, 2}) {
        flat_origin origin(300, 20);
        failing_sink pcx(n), bmp(n);
        EXPECT_FALSE(gfx::encode_pcx(origin, pal, pcx)) << n;
        EXPECT_FALSE(gfx::encode_bmp(origin, pal, bmp)) << n;
    }
}

// --- netpbm: pcxtoppm and bmptopnm read what is saved here; ppmtopcx and
// ppmtobmp write files that load here.

struct rgb_picture {
    // The zero size is what a command that cannot be started leaves, so the comparison of widths
    // fails in the test.
    unsigned width = 0, height = 0;
    bytes rgb;
};

// A binary PPM of maxval 255 from a command's output.
rgb_picture run_to_ppm(const std::string &command)
{
    rgb_picture p;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return p;
    unsigned maxval = 0;
    if (std::fscanf(pipe, "P6 %u %u %u", &p.width, &p.height, &maxval) == 3 && maxval == 255) {
        // One whitespace byte separates the maxval from the pixels, and fscanf leaves it unread.
        // Without this call all the components would be shifted by one byte.
        std::fgetc(pipe);
        p.rgb.resize(size_t(p.width) * p.height * 3);
        // Shrinks the buffer to what was really read, so output that ends early differs in length
        // from the expected colours.
        p.rgb.resize(std::fread(p.rgb.data(), 1, p.rgb.size(), pipe));
    }
    pclose(pipe);
    return p;
}

// The colours of the pixels, each component in 8 bits as the savers write it.
bytes colours_of(const image &im, const palette_entry *pal)
{
    bytes rgb;
    for (uint8_t i : im.pixels) {
        rgb.push_back(to_8_bits(pal[i].red));
        rgb.push_back(to_8_bits(pal[i].green));
        rgb.push_back(to_8_bits(pal[i].blue));
    }
    return rgb;
}

TEST_F(images, files_saved_here_open_in_netpbm)
{
    std::mt19937 random(5);
    // A width of 37 needs 3 bytes of padding in each BMP row, so the other program must agree on
    // the padding too.
    const image original = random_image(37, 23, random);
    palette_entry pal[PALETTE_SIZE];
    random_palette(pal, random);
    surface *s = surface_of(original.width, original.height, original.pixels);
    ASSERT_EQ(save_pcx(path("a.pcx").c_str(), s, pal), 0);
    ASSERT_EQ(save_bmp(path("a.bmp").c_str(), s, pal), 0);
    surface_destroy(s);
    for (const std::string command : {"pcxtoppm " + path("a.pcx"), "bmptopnm " + path("a.bmp")}) {
        SCOPED_TRACE(command);
        const rgb_picture p = run_to_ppm(command + " 2>/dev/null");
        EXPECT_EQ(p.width, original.width);
        EXPECT_EQ(p.height, original.height);
        EXPECT_TRUE(p.rgb == colours_of(original, pal));
    }
}

TEST_F(images, files_from_netpbm_load_here)
{
    // 37 x 23 pixels of 200 colours of 6-bit components, as a PPM.
    std::mt19937 random(9);
    palette_entry colours[200];
    for (palette_entry &c : colours)
        c = {uint8_t(random() % 64), uint8_t(random() % 64), uint8_t(random() % 64)};
    const uint16_t width = 37, height = 23;
    std::string ppm = "P6 37 23 255\n";
    std::vector<palette_entry> expected;
    for (int i = 0; i < width * height; i++) {
        // The first 200 pixels take the colours in turn, so the whole table appears in the
        // picture; the other 651 pick at random. With at most 200 colours the converters can keep
        // them exact in a palette of 256.
        const palette_entry &c = colours[i < 200 ? i : random() % 200];
        expected.push_back(c);
        ppm += char(to_8_bits(c.red)), ppm += char(to_8_bits(c.green)), ppm += char(to_8_bits(c.blue));
    }
    write("in.ppm", bytes(ppm.begin(), ppm.end()));
    for (const std::string command : {"ppmtopcx -8bit", "ppmtobmp -windows -bpp=8"}) {
        SCOPED_TRACE(command);
        ASSERT_EQ(
            std::system((command + " " + path("in.ppm") + " > " + path("out.img") + " 2>/dev/null").c_str()),
            0);
        palette_entry pal[PALETTE_SIZE];
        surface *s = load_image(path("out.img").c_str(), pal);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(surface_width(s), width);
        ASSERT_EQ(surface_height(s), height);
        const image got = image_of(s);
        int wrong = 0;
        for (size_t i = 0; i < got.pixels.size(); i++)
            wrong += std::memcmp(&pal[got.pixels[i]], &expected[i], 3) != 0;
        EXPECT_EQ(wrong, 0);
        surface_destroy(s);
    }
}

}  // namespace

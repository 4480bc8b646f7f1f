// IMGCK16.COM, IMGCK32.EXE and `image_check` on the simulated PC: in the
// current folder, HOST.PCX and HOST.BMP (made on the host: make_fixtures)
// load as the pattern with its palette; the pattern saved here as DOS.PCX
// and DOS.BMP is byte for byte the host's files, and loads back; CUT.PCX,
// CUT.BMP and a missing file give NULL and leave the palette as it was.
// One line per check, the failed count the exit status.
#include "image_pattern.h"

#include "../dos/check.h"

#include <stdio.h>

namespace {

bool is_pattern(const surface *s)
{
    if (surface_width(s) != pattern_width || surface_height(s) != pattern_height)
        return false;
    for (int16_t y = 0; y < int16_t(pattern_height); y++)
        for (int16_t x = 0; x < int16_t(pattern_width); x++)
            if (surface_get_pixel(s, x, y) != pattern_pixel(uint16_t(x), uint16_t(y)))
                return false;
    return true;
}

bool is_pattern_palette(const palette_entry *pal)
{
    for (uint16_t i = 0; i < PALETTE_SIZE; i++) {
        const palette_entry c = pattern_colour(i);
        if (pal[i].red != c.red || pal[i].green != c.green || pal[i].blue != c.blue)
            return false;
    }
    return true;
}

// Whether the two files hold the same bytes.
bool same_files(const char *a, const char *b)
{
    FILE *fa = fopen(a, "rb"), *fb = fopen(b, "rb");
    bool same = fa && fb;
    static uint8_t ba[512], bb[512];
    while (same) {
        const size_t na = fread(ba, 1, sizeof ba, fa), nb = fread(bb, 1, sizeof bb, fb);
        same = na == nb;
        for (size_t i = 0; same && i < na; i++)
            same = ba[i] == bb[i];
        if (na < sizeof ba)
            break;
    }
    if (fa)
        fclose(fa);
    if (fb)
        fclose(fb);
    return same;
}

palette_entry pal[PALETTE_SIZE];

void check_loads(const char *path, const char *name)
{
    for (palette_entry &p : pal)
        p = {1, 2, 3};
    surface *s = load_image(path, pal);
    check(s != nullptr, name);
    check(is_pattern(s), "  its pixels are the pattern");
    check(is_pattern_palette(pal), "  its palette is the pattern's");
    surface_destroy(s);
}

void check_refused(const char *path, const char *name)
{
    for (palette_entry &p : pal)
        p = {1, 2, 3};
    check(load_image(path, pal) == nullptr, name);
    bool untouched = true;
    for (const palette_entry &p : pal)
        untouched = untouched && p.red == 1 && p.green == 2 && p.blue == 3;
    check(untouched, "  the palette left as it was");
}

}  // namespace

int main()
{
    check_loads("HOST.PCX", "the host's PCX loads");
    check_loads("HOST.BMP", "the host's BMP loads");

    surface *s = surface_create(pattern_width, pattern_height);
    for (int16_t y = 0; y < int16_t(pattern_height); y++)
        for (int16_t x = 0; x < int16_t(pattern_width); x++)
            surface_put_pixel(s, x, y, pattern_pixel(uint16_t(x), uint16_t(y)));
    for (uint16_t i = 0; i < PALETTE_SIZE; i++)
        pal[i] = pattern_colour(i);
    check(save_pcx("DOS.PCX", s, pal) == 0, "the pattern saves as PCX");
    check(same_files("DOS.PCX", "HOST.PCX"), "  the host's bytes");
    check(save_bmp("DOS.BMP", s, pal) == 0, "the pattern saves as BMP");
    check(same_files("DOS.BMP", "HOST.BMP"), "  the host's bytes");
    surface_destroy(s);
    check_loads("DOS.PCX", "the saved PCX loads");
    check_loads("DOS.BMP", "the saved BMP loads");

    check_refused("CUT.PCX", "a PCX cut short gives NULL");
    check_refused("CUT.BMP", "a BMP cut short gives NULL");
    check_refused("MISSING.PCX", "a missing file gives NULL");
    return checks_done();
}

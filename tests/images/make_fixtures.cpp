// Writes the files the image checks load, made on the host by the codecs
// themselves: HOST.PCX and HOST.BMP of the pattern (image_pattern.h), and
// CUT.PCX and CUT.BMP, the same cut short (the PCX in its palette, the BMP
// in its rows).
//
// usage: make_fixtures FOLDER
#include "image_pattern.h"
#include "memory_image.h"

#include <cstdio>
#include <string>

namespace {

bool write(const std::string &path, const std::vector<uint8_t> &bytes, size_t count)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    return f && std::fwrite(bytes.data(), 1, count, f) == count && std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fixtures FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    memory_pixels image;
    image.start(pattern_width, pattern_height);
    for (uint16_t y = 0; y < pattern_height; y++)
        for (uint16_t x = 0; x < pattern_width; x++)
            image.pixels[size_t(y) * pattern_width + x] = pattern_pixel(x, y);
    palette_entry pal[PALETTE_SIZE];
    for (uint16_t i = 0; i < PALETTE_SIZE; i++)
        pal[i] = pattern_colour(i);
    memory_sink pcx, bmp;
    const bool ok = gfx::encode_pcx(image, pal, pcx) && gfx::encode_bmp(image, pal, bmp) &&
        write(folder + "/HOST.PCX", pcx.bytes, pcx.bytes.size()) &&
        write(folder + "/HOST.BMP", bmp.bytes, bmp.bytes.size()) &&
        write(folder + "/CUT.PCX", pcx.bytes, pcx.bytes.size() - 100) &&
        write(folder + "/CUT.BMP", bmp.bytes, bmp.bytes.size() - 50);
    if (!ok) {
        std::fprintf(stderr, "make_fixtures: cannot write the files in %s\n", folder.c_str());
        return 1;
    }
    return 0;
}

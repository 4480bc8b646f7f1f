// Writes the fuzzer's seed corpus into a folder: PCX and BMP files of a
// few sizes from the savers, and by hand the forms the savers never write
// (a PCX window not at 0 with long row padding; BMPs top-down, with a short
// colour table, with the longer info headers).
#include "memory_image.h"

#include <cstdio>
#include <random>
#include <string>

namespace {

std::string folder;

void save(const std::string &name, const std::vector<uint8_t> &bytes)
{
    FILE *f = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "make_seeds: cannot write %s\n", name.c_str());
        std::exit(1);
    }
}

void put16(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    put16(b, at, v);
    put16(b, at + 2, v >> 16);
}

// An 8-bit BMP made by hand: info header of info_size bytes, a table of
// `colours` entries, rows in the order asked.
std::vector<uint8_t> bmp(int32_t width, int32_t height, uint32_t info_size, uint32_t colours,
                         std::mt19937 &random)
{
    const uint32_t rows = uint32_t(height < 0 ? -height : height), stride = (uint32_t(width) + 3) & ~3u;
    std::vector<uint8_t> b(14 + info_size, 0);
    b[0] = 'B', b[1] = 'M';
    put32(b, 10, 14 + info_size + 4 * colours);
    put32(b, 14, info_size), put32(b, 18, uint32_t(width)), put32(b, 22, uint32_t(height));
    put16(b, 26, 1), put16(b, 28, 8), put32(b, 46, colours);
    for (uint32_t i = 0; i < 4 * colours; i++)
        b.push_back(i % 4 == 3 ? 0 : uint8_t(random()));
    for (uint32_t i = 0; i < stride * rows; i++)
        b.push_back(uint8_t(random() % colours));
    put32(b, 2, uint32_t(b.size()));
    return b;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    folder = argv[1];
    std::mt19937 random(1);

    const struct {
        uint16_t width, height;
    } sizes[] = {{1, 1}, {7, 5}, {70, 3}, {64, 48}};
    for (const auto &size : sizes) {
        memory_pixels image;
        image.start(size.width, size.height);
        for (size_t i = 0; i < image.pixels.size();) {  // runs, some of C0h and up
            const uint8_t colour = uint8_t(random());
            for (uint32_t n = random() % 3 ? 1 : random() % 90; n-- && i < image.pixels.size();)
                image.pixels[i++] = colour;
        }
        palette_entry pal[PALETTE_SIZE];
        for (palette_entry &p : pal)
            p = {uint8_t(random() % 64), uint8_t(random() % 64), uint8_t(random() % 64)};
        memory_sink pcx, bmp_file;
        gfx::encode_pcx(image, pal, pcx);
        gfx::encode_bmp(image, pal, bmp_file);
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        save(name + ".pcx", pcx.bytes);
        save(name + ".bmp", bmp_file.bytes);
    }

    // A 5 x 2 PCX at (100, 7), rows of 12 bytes.
    std::vector<uint8_t> pcx(128, 0);
    pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8, pcx[65] = 1;
    put16(pcx, 4, 100), put16(pcx, 6, 7), put16(pcx, 8, 104), put16(pcx, 10, 8), put16(pcx, 66, 12);
    for (uint8_t code : {0xC3, 0x05, 0xC1, 0xD0, 0x07, 0xC7, 0x00, 0xCC, 0x02})
        pcx.push_back(code);
    pcx.push_back(0x0C);
    for (int i = 0; i < 768; i++)
        pcx.push_back(uint8_t(random()));
    save("window.pcx", pcx);

    save("top-down.bmp", bmp(5, -3, 40, 256, random));
    save("16-colours.bmp", bmp(9, 4, 40, 16, random));
    save("v4-header.bmp", bmp(3, 3, 108, 2, random));
    save("v5-header.bmp", bmp(6, -2, 124, 256, random));
    return 0;
}

// Writes a frame as an indexed-colour PNG through libpng.
#include "frame_png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

// Hands libpng the palette indices unchanged, row by row, with the DAC as a 256-entry palette. The
// deleter closes the file on every return after a successful open; the libpng structs have to be
// destroyed by hand.
struct file_closer {
    void operator()(FILE *f) const { std::fclose(f); }
};

}  // namespace

std::string write_frame_png(const std::string &path, const uint8_t *frame, const uint8_t *dac)
{
    std::unique_ptr<FILE, file_closer> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return "cannot open " + path + " for writing";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "libpng could not start";
    }
    // An error in the libpng calls below jumps back here with a nonzero value, so this must be set
    // before them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "libpng failed writing " + path;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, frame_width, frame_height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (int i = 0; i < 256; i++) {
        const uint8_t *c = dac + 3 * i;
        // The mask drops the top two bits and the division truncates: 63 gives 255, 32 gives 129,
        // 64 gives 0.
        colours[i] = png_color{png_byte((c[0] & 63) * 255 / 63), png_byte((c[1] & 63) * 255 / 63),
                               png_byte((c[2] & 63) * 255 / 63)};
    }
    png_set_PLTE(png, info, colours, 256);
    png_write_info(png, info);
    for (int y = 0; y < frame_height; y++)
        png_write_row(png, const_cast<png_bytep>(frame + y * frame_width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return {};
}

// The PCX and BMP codecs, apart from files and surfaces: a loader reads its
// bytes from a byte_source (a file, or memory for the fuzzer) and puts its
// pixels into a pixel_target (a new surface); a saver reads a pixel_origin
// and writes to a byte_sink.  Palettes are in palette_entry form, 6-bit
// components: a file's 8-bit components are shifted right by 2 on loading,
// and on saving a component c (its low 6 bits, as the DAC keeps) is written
// as c << 2 | c >> 4, so 0 and 63 become 0 and 255 and loading gives c back.
#ifndef GFX_IMAGE_CODEC_H
#define GFX_IMAGE_CODEC_H

#include "gfx.h"

namespace gfx {

// A file of `size` bytes read at any offset.
struct byte_source {
    uint32_t size;
    // The `count` bytes at `offset`; false when they are not all there or
    // cannot be read.
    virtual bool read(uint32_t offset, uint8_t *to, uint32_t count) = 0;
};

// Where loaded pixels go: `start` once with the image's size (false when
// nothing can hold it), then rows of `put`s at offsets y * width + x.
struct pixel_target {
    virtual bool start(uint16_t width, uint16_t height) = 0;
    virtual void put(uint32_t at, const uint8_t *pixels, uint32_t count) = 0;
};

// The pixels to save, read at offsets y * width + x.
struct pixel_origin {
    uint16_t width, height;
    virtual void get(uint32_t at, uint8_t *to, uint32_t count) = 0;
};

// Where a saved file's bytes go, in order; false on a failed write.
struct byte_sink {
    virtual bool write(const uint8_t *bytes, uint32_t count) = 0;
};

// Each false on any fault in the file (target started or not), leaving
// `pal` as it was; true with all 256 entries written otherwise.
bool decode_pcx(byte_source &in, pixel_target &out, palette_entry pal[PALETTE_SIZE]);
bool decode_bmp(byte_source &in, pixel_target &out, palette_entry pal[PALETTE_SIZE]);
// The format told by the first bytes: 0Ah a PCX, "BM" a BMP.
bool decode_image(byte_source &in, pixel_target &out, palette_entry pal[PALETTE_SIZE]);

// Version 5 PCX: one plane of 8 bits, run-length encoded row by row, the
// 256-colour palette after a 0Ch byte at the end.
bool encode_pcx(pixel_origin &in, const palette_entry pal[PALETTE_SIZE], byte_sink &out);
// Uncompressed 8-bit BMP, bottom-up, BITMAPINFOHEADER, 256 colours.
bool encode_bmp(pixel_origin &in, const palette_entry pal[PALETTE_SIZE], byte_sink &out);

}  // namespace gfx

#endif

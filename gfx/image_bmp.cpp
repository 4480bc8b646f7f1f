// 8-bit uncompressed BMP: loading and saving.  The 14-byte file header
// ("BM", the offset of the pixels), the 40-byte BITMAPINFOHEADER (or one
// of its longer versions, 108 or 124 bytes, whose first 40 bytes are the
// same), the colour table of biClrUsed blue-green-red-0 entries (256 when
// 0), and the rows, each padded to 4 bytes: bottom row first, or top row
// first when the height is negative.  Loading refuses another depth, any
// compression, a width or height of 0 or beyond 65535, more than 256
// colours, a table or rows cut off by the pixels' offset or the file's end.
// Entries past a shorter table load as black.
#include "image_bytes.h"

namespace gfx {

namespace {

constexpr uint32_t file_header_bytes = 14, info_header_bytes = 40;
constexpr uint32_t v4_header_bytes = 108, v5_header_bytes = 124;
constexpr uint8_t magic[2] = {'B', 'M'};
constexpr uint32_t uncompressed = 0;
constexpr uint32_t pixels_per_metre = 2835;  // 72 dots per inch

// Header fields by offset from the file's start.
enum : uint8_t {
    at_file_size = 2,
    at_pixels_offset = 10,
    at_info_size = 14,
    at_width = 18,
    at_height = 22,
    at_planes = 26,
    at_bits = 28,
    at_compression = 30,
    at_image_size = 34,
    at_x_resolution = 38,
    at_y_resolution = 42,
    at_colours_used = 46,
    at_colours_important = 50,
};

uint32_t row_stride(uint32_t width) { return (width + 3) & ~3u; }

bool known_header_size(uint32_t n)
{
    return n == info_header_bytes || n == v4_header_bytes || n == v5_header_bytes;
}

}  // namespace

bool decode_bmp(byte_source &in, pixel_target &out, palette_entry pal[PALETTE_SIZE])
{
    uint8_t h[file_header_bytes + info_header_bytes];
    if (!in.read(0, h, sizeof h) || h[0] != magic[0] || h[1] != magic[1])
        return false;
    const uint32_t info_size = get32(h + at_info_size), pixels_at = get32(h + at_pixels_offset);
    const int32_t width = int32_t(get32(h + at_width)), signed_height = int32_t(get32(h + at_height));
    const uint32_t colours = get32(h + at_colours_used);
    if (!known_header_size(info_size) || get16(h + at_planes) != 1 || get16(h + at_bits) != 8 ||
        get32(h + at_compression) != uncompressed || colours > PALETTE_SIZE)
        return false;
    // -signed_height is taken only when it cannot overflow.
    const bool top_down = signed_height < 0;
    if (width <= 0 || width > 0xFFFF || signed_height == 0 || signed_height < -0xFFFF ||
        signed_height > 0xFFFF)
        return false;
    const uint32_t height = uint32_t(top_down ? -signed_height : signed_height);

    const uint32_t table_at = file_header_bytes + info_size;
    const uint32_t entries = colours ? colours : PALETTE_SIZE;
    const uint32_t stride = row_stride(uint32_t(width));
    // The rows up to the last one's pixels (its padding may be left out).
    const uint32_t rows_bytes = stride * (height - 1) + uint32_t(width);
    if (pixels_at < table_at + 4 * entries || pixels_at > in.size || in.size - pixels_at < rows_bytes)
        return false;

    uint8_t table[4 * PALETTE_SIZE];
    if (!in.read(table_at, table, 4 * entries))
        return false;

    if (!out.start(uint16_t(width), uint16_t(height)))
        return false;
    uint8_t chunk[256];
    for (uint32_t row = 0; row < height; row++) {
        const uint32_t y = top_down ? row : height - 1 - row;
        for (uint32_t x = 0; x < uint32_t(width);) {
            const uint32_t left = uint32_t(width) - x;
            const uint32_t n = left < sizeof chunk ? left : uint32_t(sizeof chunk);
            if (!in.read(pixels_at + row * stride + x, chunk, n))
                return false;
            out.put(y * uint32_t(width) + x, chunk, n);
            x += n;
        }
    }
    for (uint32_t i = 0; i < PALETTE_SIZE; i++) {
        const bool listed = i < entries;
        pal[i].blue = listed ? component_from_file(table[4 * i]) : 0;
        pal[i].green = listed ? component_from_file(table[4 * i + 1]) : 0;
        pal[i].red = listed ? component_from_file(table[4 * i + 2]) : 0;
    }
    return true;
}

bool encode_bmp(pixel_origin &in, const palette_entry pal[PALETTE_SIZE], byte_sink &sink)
{
    if (in.width == 0 || in.height == 0)
        return false;
    const uint32_t stride = row_stride(in.width);
    const uint32_t pixels_at = file_header_bytes + info_header_bytes + 4 * PALETTE_SIZE;
    const uint32_t image_bytes = stride * in.height;

    uint8_t h[file_header_bytes + info_header_bytes] = {magic[0], magic[1]};
    put32(h + at_file_size, pixels_at + image_bytes);
    put32(h + at_pixels_offset, pixels_at);
    put32(h + at_info_size, info_header_bytes);
    put32(h + at_width, in.width);
    put32(h + at_height, in.height);
    put16(h + at_planes, 1);
    put16(h + at_bits, 8);
    put32(h + at_compression, uncompressed);
    put32(h + at_image_size, image_bytes);
    put32(h + at_x_resolution, pixels_per_metre);
    put32(h + at_y_resolution, pixels_per_metre);
    put32(h + at_colours_used, PALETTE_SIZE);
    put32(h + at_colours_important, 0);

    byte_writer out(sink);
    out.put(h, sizeof h);
    for (uint16_t i = 0; i < PALETTE_SIZE; i++) {
        const uint8_t entry[4] = {component_to_file(pal[i].blue), component_to_file(pal[i].green),
                                  component_to_file(pal[i].red), 0};
        out.put(entry, 4);
    }
    for (uint32_t row = 0; row < in.height; row++) {
        row_reader pixels(in, uint16_t(in.height - 1 - row));
        for (uint32_t x = 0; x < stride; x++)
            out.put(x < in.width ? pixels.next() : uint8_t(0));
    }
    return out.finish();
}

}  // namespace gfx

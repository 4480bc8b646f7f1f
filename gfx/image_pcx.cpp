// 8-bit PCX (ZSoft version 5): loading and saving.  The 128-byte header,
// then each row of bytes_per_line bytes run-length encoded on its own (a
// byte of C0h and up is a count in its low 6 bits for the byte after it,
// any other byte stands for itself), then 0Ch and 256 RGB triples ending
// the file.  Loading refuses anything else: another version, depth or
// plane count, a run past the end of its row, data that runs into the
// palette, a missing palette, a row shorter than the image.
#include "image_bytes.h"

namespace gfx {

namespace {

constexpr uint32_t header_bytes = 128;
constexpr uint32_t palette_bytes = 1 + 3 * PALETTE_SIZE;  // the marker and the triples
constexpr uint8_t manufacturer = 0x0A, version = 5, run_length = 1, palette_marker = 0x0C;
constexpr uint8_t run_flags = 0xC0, longest_run = 0x3F;
constexpr uint8_t colour_palette_info = 1;
constexpr uint16_t dots_per_inch = 72;

// Header fields by offset.
enum : uint8_t {
    at_manufacturer = 0,
    at_version = 1,
    at_encoding = 2,
    at_bits = 3,
    at_x_min = 4,
    at_y_min = 6,
    at_x_max = 8,
    at_y_max = 10,
    at_h_dpi = 12,
    at_v_dpi = 14,
    at_ega_palette = 16,
    at_planes = 65,
    at_bytes_per_line = 66,
    at_palette_info = 68,
};

// The encoded rows, byte by byte, from after the header up to the palette.
class data_reader {
public:
    data_reader(byte_source &in, uint32_t end)
        : in_(in)
        , next_(header_bytes)
        , end_(end)
    { }

    bool get(uint8_t &b)
    {
        if (pos_ == have_) {
            const uint32_t left = end_ - next_;
            if (left == 0)
                return false;
            have_ = left < sizeof buffer_ ? uint16_t(left) : uint16_t(sizeof buffer_);
            if (!in_.read(next_, buffer_, have_))
                return false;
            next_ += have_;
            pos_ = 0;
        }
        b = buffer_[pos_++];
        return true;
    }

private:
    byte_source &in_;
    uint32_t next_, end_;
    uint8_t buffer_[256];
    uint16_t have_ = 0, pos_ = 0;
};

// One row: bytes_per_line bytes, of which the first `width` are pixels.
bool decode_row(data_reader &data, pixel_writer &out, uint16_t width, uint16_t bytes_per_line)
{
    uint32_t x = 0;
    while (x < bytes_per_line) {
        uint8_t value, count = 1;
        if (!data.get(value))
            return false;
        if ((value & run_flags) == run_flags) {
            count = value & longest_run;
            if (!data.get(value))
                return false;
        }
        if (x + count > bytes_per_line)
            return false;
        const uint32_t to = x + count;
        if (x < width)
            out.put(value, (to < width ? to : width) - x);
        x = to;
    }
    return true;
}

void put_run(byte_writer &out, uint8_t value, uint8_t count)
{
    if (count > 1 || (value & run_flags) == run_flags)
        out.put(uint8_t(run_flags | count));
    out.put(value);
}

}  // namespace

bool decode_pcx(byte_source &in, pixel_target &out, palette_entry pal[PALETTE_SIZE])
{
    uint8_t h[header_bytes];
    if (in.size < header_bytes + palette_bytes || !in.read(0, h, header_bytes))
        return false;
    if (h[at_manufacturer] != manufacturer || h[at_version] != version || h[at_encoding] != run_length ||
        h[at_bits] != 8 || h[at_planes] != 1)
        return false;
    const uint16_t x_min = get16(h + at_x_min), y_min = get16(h + at_y_min);
    const uint16_t x_max = get16(h + at_x_max), y_max = get16(h + at_y_max);
    const uint16_t bytes_per_line = get16(h + at_bytes_per_line);
    if (x_max < x_min || y_max < y_min)
        return false;
    const uint32_t width = uint32_t(x_max - x_min) + 1, height = uint32_t(y_max - y_min) + 1;
    if (width > 0xFFFF || height > 0xFFFF || bytes_per_line < width)
        return false;

    // Each byte of the data gives at most 63 of a row's bytes: a file too
    // short for the size it claims is refused before anything is made.
    const uint32_t data_end = in.size - palette_bytes;
    const uint32_t codes_per_row = (uint32_t(bytes_per_line) + longest_run - 1) / longest_run;
    if (codes_per_row * height > data_end - header_bytes)  // at most 1041 * 65535
        return false;

    uint8_t table[palette_bytes];
    if (!in.read(data_end, table, palette_bytes) || table[0] != palette_marker)
        return false;

    if (!out.start(uint16_t(width), uint16_t(height)))
        return false;
    data_reader data(in, data_end);
    for (uint32_t y = 0; y < height; y++) {
        pixel_writer row(out, y * width);
        if (!decode_row(data, row, uint16_t(width), bytes_per_line))
            return false;
    }
    for (uint16_t i = 0; i < PALETTE_SIZE; i++) {
        pal[i].red = component_from_file(table[1 + 3 * i]);
        pal[i].green = component_from_file(table[2 + 3 * i]);
        pal[i].blue = component_from_file(table[3 + 3 * i]);
    }
    return true;
}

bool encode_pcx(pixel_origin &in, const palette_entry pal[PALETTE_SIZE], byte_sink &sink)
{
    if (in.width == 0 || in.height == 0)
        return false;
    // Rows of an even number of bytes, as readers expect, where that fits.
    const uint16_t bytes_per_line = in.width < 0xFFFF ? uint16_t((in.width + 1) & ~1u) : in.width;

    uint8_t h[header_bytes] = {};
    h[at_manufacturer] = manufacturer;
    h[at_version] = version;
    h[at_encoding] = run_length;
    h[at_bits] = 8;
    put16(h + at_x_max, in.width - 1u);
    put16(h + at_y_max, in.height - 1u);
    put16(h + at_h_dpi, dots_per_inch);
    put16(h + at_v_dpi, dots_per_inch);
    for (uint16_t i = 0; i < 16; i++) {  // the first 16 colours, for 16-colour readers
        h[at_ega_palette + 3 * i] = component_to_file(pal[i].red);
        h[at_ega_palette + 3 * i + 1] = component_to_file(pal[i].green);
        h[at_ega_palette + 3 * i + 2] = component_to_file(pal[i].blue);
    }
    h[at_planes] = 1;
    put16(h + at_bytes_per_line, bytes_per_line);
    put16(h + at_palette_info, colour_palette_info);

    byte_writer out(sink);
    out.put(h, header_bytes);
    for (uint16_t y = 0; y < in.height; y++) {
        row_reader row(in, y);
        uint8_t value = 0, count = 0;
        for (uint16_t x = 0; x < bytes_per_line; x++) {
            const uint8_t next = x < in.width ? row.next() : 0;
            if (count && (next != value || count == longest_run)) {
                put_run(out, value, count);
                count = 0;
            }
            value = next;
            count++;
        }
        put_run(out, value, count);
    }
    out.put(palette_marker);
    for (uint16_t i = 0; i < PALETTE_SIZE; i++) {
        out.put(component_to_file(pal[i].red));
        out.put(component_to_file(pal[i].green));
        out.put(component_to_file(pal[i].blue));
    }
    return out.finish();
}

}  // namespace gfx

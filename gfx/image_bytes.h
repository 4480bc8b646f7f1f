// What the PCX and BMP codecs share: little-endian fields, the 6-bit and
// 8-bit forms of a palette component, a buffered writer over a byte_sink
// and a buffered reader of a pixel_origin.
#ifndef GFX_IMAGE_BYTES_H
#define GFX_IMAGE_BYTES_H

#include "image_codec.h"

namespace gfx {

inline uint16_t get16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t get32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void put16(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void put32(uint8_t *p, uint32_t v)
{
    put16(p, v);
    put16(p + 2, v >> 16);
}

inline uint8_t component_from_file(uint8_t c) { return uint8_t(c >> 2); }
inline uint8_t component_to_file(uint8_t c)
{
    c &= 0x3F;
    return uint8_t(c << 2 | c >> 4);
}

// Bytes gathered into blocks for the sink; the first failed write sticks.
class byte_writer {
public:
    explicit byte_writer(byte_sink &sink)
        : sink_(sink)
    { }

    void put(uint8_t b)
    {
        if (used_ == sizeof buffer_)
            flush();
        buffer_[used_++] = b;
    }
    void put(const uint8_t *bytes, uint32_t count)
    {
        for (uint32_t i = 0; i < count; i++)
            put(bytes[i]);
    }
    // True when every byte so far reached the sink.
    bool finish()
    {
        flush();
        return ok_;
    }

private:
    void flush()
    {
        if (used_ && ok_)
            ok_ = sink_.write(buffer_, used_);
        used_ = 0;
    }

    byte_sink &sink_;
    uint8_t buffer_[512];
    uint16_t used_ = 0;
    bool ok_ = true;
};

// One row of an origin's pixels, pixel by pixel, fetched in blocks.
class row_reader {
public:
    row_reader(pixel_origin &origin, uint16_t y)
        : origin_(origin)
        , at_(uint32_t(y) * origin.width)
        , left_(origin.width)
    { }

    // The next pixel of the row (there must be one).
    uint8_t next()
    {
        if (pos_ == have_) {
            have_ = left_ < sizeof buffer_ ? uint16_t(left_) : uint16_t(sizeof buffer_);
            origin_.get(at_, buffer_, have_);
            at_ += have_;
            left_ -= have_;
            pos_ = 0;
        }
        return buffer_[pos_++];
    }

private:
    pixel_origin &origin_;
    uint32_t at_, left_;
    uint8_t buffer_[256];
    uint16_t have_ = 0, pos_ = 0;
};

// Pixels gathered into blocks for a target, from an offset on.
class pixel_writer {
public:
    pixel_writer(pixel_target &target, uint32_t at)
        : target_(target)
        , at_(at)
    { }
    ~pixel_writer() { flush(); }

    void put(uint8_t colour, uint32_t count)
    {
        while (count--) {
            if (used_ == sizeof buffer_)
                flush();
            buffer_[used_++] = colour;
        }
    }
    void flush()
    {
        if (used_)
            target_.put(at_, buffer_, used_);
        at_ += used_;
        used_ = 0;
    }

private:
    pixel_target &target_;
    uint32_t at_;
    uint8_t buffer_[256];
    uint16_t used_ = 0;
};

}  // namespace gfx

#endif

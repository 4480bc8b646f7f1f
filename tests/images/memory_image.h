// The codecs' ends in memory, for the fuzzer and the seed maker: a file as
// a byte array, pixels in a vector, a file written into a vector.
#ifndef TESTS_IMAGES_MEMORY_IMAGE_H
#define TESTS_IMAGES_MEMORY_IMAGE_H

#include <gfx/image_codec.h>

#include <cstring>
#include <vector>

struct memory_source : gfx::byte_source {
    const uint8_t *data;
    memory_source(const uint8_t *d, size_t n)
        : data(d)
    {
        size = uint32_t(n);
    }
    bool read(uint32_t offset, uint8_t *to, uint32_t count) override
    {
        if (offset > size || count > size - offset)
            return false;
        std::memcpy(to, data + offset, count);
        return true;
    }
};

// Pixels of an image of at most `largest` bytes (the 32-bit build's limit
// unless told otherwise).
struct memory_pixels : gfx::pixel_target, gfx::pixel_origin {
    std::vector<uint8_t> pixels;
    uint32_t largest = 0x7FFFFFFF;

    bool start(uint16_t w, uint16_t h) override
    {
        if (uint32_t(w) * h > largest)
            return false;
        width = w, height = h;
        pixels.assign(size_t(w) * h, 0);
        return true;
    }
    void put(uint32_t at, const uint8_t *from, uint32_t count) override
    {
        if (at > pixels.size() || count > pixels.size() - at)
            __builtin_trap();  // a loader writing outside its image
        std::memcpy(pixels.data() + at, from, count);
    }
    void get(uint32_t at, uint8_t *to, uint32_t count) override
    {
        if (at > pixels.size() || count > pixels.size() - at)
            __builtin_trap();  // a saver reading outside its image
        std::memcpy(to, pixels.data() + at, count);
    }
};

struct memory_sink : gfx::byte_sink {
    std::vector<uint8_t> bytes;
    bool write(const uint8_t *from, uint32_t count) override
    {
        bytes.insert(bytes.end(), from, from + count);
        return true;
    }
};

#endif

// load_image, save_pcx and save_bmp: the codecs (image_codec.h) between
// files, read and written through the C stream functions, and surfaces.
// A load that fails leaves no surface and the caller's palette as it was;
// a save that fails removes what it had written of the file.
#include "image_codec.h"
#include "surface_object.h"

#include <stdio.h>

using namespace gfx;

namespace {

class file_source : public byte_source {
public:
    explicit file_source(FILE *f)
        : file_(f)
    {
        size = 0;
        if (fseek(f, 0, SEEK_END) != 0)
            return;
        const long end = ftell(f);
        if (end > 0)
            size = uint32_t(end);
        position_ = size;
    }

    bool read(uint32_t offset, uint8_t *to, uint32_t count) override
    {
        if (offset > size || count > size - offset)
            return false;
        if (offset != position_ && fseek(file_, long(offset), SEEK_SET) != 0)
            return false;
        const bool whole = fread(to, 1, count, file_) == count;
        position_ = whole ? offset + count : ~0u;
        return whole;
    }

private:
    FILE *file_;
    uint32_t position_ = 0;
};

class file_sink : public byte_sink {
public:
    explicit file_sink(FILE *f)
        : file_(f)
    { }
    bool write(const uint8_t *bytes, uint32_t count) override
    {
        return fwrite(bytes, 1, count, file_) == count;
    }

private:
    FILE *file_;
};

void copy_in(window_pixels p, uint32_t at, const uint8_t *from, uint32_t count)
{
    window_copy_in(p.base + at, from, count);
}
void copy_out(window_pixels p, uint32_t at, uint8_t *to, uint32_t count)
{
    window_copy_out(to, p.base + at, count);
}
#if !PLATFORM_SURFACES_IN_WINDOW
void copy_in(memory_pixels p, uint32_t at, const uint8_t *from, uint32_t count)
{
    __builtin_memcpy(p.base + at, from, count);
}
void copy_out(memory_pixels p, uint32_t at, uint8_t *to, uint32_t count)
{
    __builtin_memcpy(to, p.base + at, count);
}
#endif

// A new surface of the image's size.
class surface_target : public pixel_target {
public:
    surface *made = nullptr;

    bool start(uint16_t width, uint16_t height) override
    {
        made = surface_create(width, height);
        return made != nullptr;
    }
    void put(uint32_t at, const uint8_t *pixels, uint32_t count) override
    {
        with_pixels(made, [&](auto p) { copy_in(p, at, pixels, count); });
    }
};

class surface_origin : public pixel_origin {
public:
    explicit surface_origin(const surface *s)
        : s_(s)
    {
        width = s->width;
        height = s->height;
    }
    void get(uint32_t at, uint8_t *to, uint32_t count) override
    {
        with_pixels(s_, [&](auto p) { copy_out(p, at, to, count); });
    }

private:
    const surface *s_;
};

using encoder = bool (*)(pixel_origin &, const palette_entry *, byte_sink &);

int save(const char *path, const surface *s, const palette_entry pal[PALETTE_SIZE], encoder encode)
{
    if (!path || !s || !pal)
        return -1;
    FILE *f = fopen(path, "wb");
    if (!f)
        return -1;
    surface_origin origin(s);
    file_sink sink(f);
    const bool written = encode(origin, pal, sink);
    const bool closed = fclose(f) == 0;
    if (written && closed)
        return 0;
    remove(path);
    return -1;
}

}  // namespace

extern "C" {

surface *load_image(const char *path, palette_entry pal[PALETTE_SIZE])
{
    if (!path)
        return nullptr;
    FILE *f = fopen(path, "rb");
    if (!f)
        return nullptr;
    file_source source(f);
    surface_target target;
    palette_entry loaded[PALETTE_SIZE];
    const bool ok = decode_image(source, target, loaded);
    fclose(f);
    if (!ok) {
        surface_destroy(target.made);
        return nullptr;
    }
    if (pal)
        for (uint16_t i = 0; i < PALETTE_SIZE; i++)
            pal[i] = loaded[i];
    return target.made;
}

int save_pcx(const char *path, const surface *s, const palette_entry pal[PALETTE_SIZE])
{
    return save(path, s, pal, encode_pcx);
}

int save_bmp(const char *path, const surface *s, const palette_entry pal[PALETTE_SIZE])
{
    return save(path, s, pal, encode_bmp);
}
}

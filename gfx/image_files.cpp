// load_image, save_pcx and save_bmp: the codecs (image_codec.h) between
// files, read and written through the C stream functions, and surfaces.
// A load that fails leaves no surface and the caller's palette as it was.
// A save writes a temporary file beside the target (the same directory, so
// the same drive) and puts it in the target's place only once it is whole
// and closed: a save that fails (a full disk) leaves the old file as it was.
#include "file_source.h"
#include "image_codec.h"
#include "surface_object.h"

#include <errno.h>
#include <stdio.h>

using namespace gfx;

namespace {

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
    // Still null if decoding fails before `start` succeeds. There is no destructor: `load_image`
    // either returns the surface or destroys it.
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
        width = uint16_t(s->width);
        height = uint16_t(s->height);
    }
    void get(uint32_t at, uint8_t *to, uint32_t count) override
    {
        with_pixels(s_, [&](auto p) { copy_out(p, at, to, count); });
    }

private:
    const surface *s_;
};

using encoder = bool (*)(pixel_origin &, const palette_entry *, byte_sink &);

// SAVE0000.TMP to SAVE0099.TMP in the target's directory: the first that no
// file has.  False when the path leaves no room or all of them are taken.
bool unused_name_beside(const char *path, char name[FILENAME_MAX])
{
    const char pattern[] = "SAVE0000.TMP";
    uint32_t directory = 0, length = 0;
    for (; path[length] != '\0'; length++)
        if (path[length] == '/' || path[length] == '\\' || path[length] == ':')
            directory = length + 1;
    if (directory + sizeof pattern > FILENAME_MAX)
        return false;
    __builtin_memcpy(name, path, directory);
    __builtin_memcpy(name + directory, pattern, sizeof pattern);
    for (uint8_t number = 0; number < 100; number++) {
        name[directory + 6] = char('0' + number / 10);
        name[directory + 7] = char('0' + number % 10);
        FILE *taken = fopen(name, "rb");
        if (!taken)
            return true;
        fclose(taken);
    }
    return false;
}

// The whole new file in the old one's place.  DOS's rename refuses an
// existing file (EEXIST), so that one goes first; any other refusal (the
// target is a directory) leaves things as they were.  Should the second
// rename fail, the new image stays under its temporary name, not lost.
bool replace(const char *temporary, const char *path)
{
    if (rename(temporary, path) == 0)
        return true;
    if (errno == EEXIST && remove(path) == 0)
        return rename(temporary, path) == 0;
    remove(temporary);
    return false;
}

int save(const char *path, const surface *s, const palette_entry pal[PALETTE_SIZE], encoder encode)
{
    if (!path || !s || !pal)
        return -1;
    char temporary[FILENAME_MAX];
    if (!unused_name_beside(path, temporary))
        return -1;
    FILE *f = fopen(temporary, "wb");
    if (!f)
        return -1;
    surface_origin origin(s);
    file_sink sink(f);
    const bool written = encode(origin, pal, sink);
    const bool closed = fclose(f) == 0;
    if (!written || !closed) {
        remove(temporary);
        return -1;
    }
    return replace(temporary, path) ? 0 : -1;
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
    // The decoders fill a palette unconditionally, but `pal` may be null here, so they get a local
    // one, copied out only on success.
    palette_entry loaded[PALETTE_SIZE];
    const bool ok = decode_image(source, target, loaded);
    fclose(f);
    if (!ok) {
        // Decoding can fail after `start`, for instance on a bad run midway through the rows,
        // leaving a partly filled surface to free.
        surface_destroy(target.made);
        return nullptr;
    }
    if (pal)
        for (uint16_t i = 0; i < PALETTE_SIZE; i++)
            pal[i] = loaded[i];
    // The caller owns the surface from here on.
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

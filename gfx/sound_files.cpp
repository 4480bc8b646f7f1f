// load_wav and load_midi: the parsers (sound_codec.h) over files read with
// the C stream functions.  A WAV is read where its chunks are, its frames
// in blocks; a MIDI file is read whole and parsed from memory, the bytes
// given back once its events are listed.
#include "sound_codec.h"

#include <stdio.h>
#include <stdlib.h>

using namespace gfx;

namespace {

class file_bytes : public byte_source {
public:
    explicit file_bytes(FILE *f)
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

}  // namespace

extern "C" {

sound_sample *load_wav(const char *path)
{
    if (!path)
        return nullptr;
    FILE *f = fopen(path, "rb");
    if (!f)
        return nullptr;
    file_bytes in(f);
    sound_sample *s = decode_wav(in);
    fclose(f);
    return s;
}

midi_song *load_midi(const char *path)
{
    if (!path)
        return nullptr;
    FILE *f = fopen(path, "rb");
    if (!f)
        return nullptr;
    file_bytes in(f);
    uint8_t *bytes = in.size ? static_cast<uint8_t *>(malloc(in.size)) : nullptr;
    midi_song *song = nullptr;
    if (bytes && in.read(0, bytes, in.size))
        song = decode_midi(bytes, in.size);
    free(bytes);
    fclose(f);
    return song;
}
}

// load_wav and load_midi: the parsers (sound_codec.h) over files read with
// the C stream functions.  A WAV is read where its chunks are, its frames
// in blocks; a MIDI file is read whole and parsed from memory, the bytes
// given back once its events are listed.
#include "file_source.h"
#include "sound_codec.h"

#include <stdio.h>
#include <stdlib.h>

using namespace gfx;

extern "C" {

sound_sample *load_wav(const char *path)
{
    if (!path)
        return nullptr;
    FILE *f = fopen(path, "rb");
    if (!f)
        return nullptr;
    file_source in(f);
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
    file_source in(f);
    uint8_t *bytes = in.size ? static_cast<uint8_t *>(malloc(in.size)) : nullptr;
    midi_song *song = nullptr;
    if (bytes && in.read(0, bytes, in.size))
        song = decode_midi(bytes, in.size);
    free(bytes);
    fclose(f);
    return song;
}
}

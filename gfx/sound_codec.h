// The WAV and MIDI parsers apart from files: a WAV is read from a
// byte_source (a file, or memory), a MIDI file from its bytes in memory,
// so that the fuzzer and the tests need no files.
#ifndef GFX_SOUND_CODEC_H
#define GFX_SOUND_CODEC_H

#include "image_codec.h"
#include "sound_files.h"

namespace gfx {

// Bytes in memory as a byte_source.
class memory_bytes : public byte_source {
public:
    memory_bytes(const void *bytes, uint32_t count)
        : bytes_(static_cast<const uint8_t *>(bytes))
    {
        size = bytes ? count : 0;
    }
    bool read(uint32_t offset, uint8_t *to, uint32_t count) override
    {
        if (offset > size || count > size - offset)
            return false;
        __builtin_memcpy(to, bytes_ + offset, count);
        return true;
    }

private:
    const uint8_t *bytes_;
};

// A new sample, or nullptr on any fault in the file.
sound_sample *decode_wav(byte_source &in);
// A new song, or nullptr on any fault in the file.
midi_song *decode_midi(const uint8_t *bytes, uint32_t size);

}  // namespace gfx

#endif

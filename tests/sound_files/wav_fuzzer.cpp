// The WAV parser under libFuzzer, with the address, leak and undefined-
// behaviour sanitizers: any input is parsed from memory, and what loads
// must be a sample the mixer can play, every byte of it readable.
#include <gfx/sound_files.h>

#include <cstddef>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    sound_sample *s = load_wav_memory(data, uint32_t(size));
    if (!s)
        return 0;
    if ((s->bits != 8 && s->bits != 16) || (s->channels != 1 && s->channels != 2) || s->frames == 0 ||
        s->bytes != s->frames * s->channels * (s->bits / 8u) || s->bytes > size)
        __builtin_trap();
    uint8_t last[2];
    if (!sound_sample_read(s, s->bytes - 1, last, 1) || sound_sample_read(s, s->bytes, last, 1))
        __builtin_trap();
    sound_sample_free(s);
    return 0;
}

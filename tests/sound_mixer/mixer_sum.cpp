// MIXSUM: the mixer's output for a fixed set of voices, as checksums, the
// same on every PC: in the real-mode build the samples are in DOS blocks
// and read a window at a time, which the simulated PC's tests do not
// reach.  The samples are WAVs built here and loaded as a program loads
// them; 4 voices of every kind, rendered in blocks of 300 frames.
#include "tests/sound_files/pcm_wav.h"

#include <gfx/sound.h>
#include <gfx/sound_files.h>
#include <gfx/sound_mixer.h>
#include <stdio.h>
#include <string.h>

using namespace gfx;

namespace {

uint8_t wav[pcm_wav_header_bytes + 3000 * 4];
uint8_t block[300 * 4];

// `frames` frames of a pseudo-random sound (a linear congruential series).
sound_sample *noise(uint32_t rate, uint16_t bits, uint16_t channels, uint32_t frames, uint32_t seed)
{
    const uint32_t bytes = pcm_wav_header(wav, rate, bits, channels, frames);
    for (uint32_t i = 0; i < bytes; i++) {
        seed = seed * 1103515245u + 12345u;
        wav[pcm_wav_header_bytes + i] = uint8_t(seed >> 16);
    }
    return load_wav_memory(wav, pcm_wav_header_bytes + bytes);
}

// A Fletcher-like sum of `frames` frames rendered from the voices.
uint32_t render_sum(mixer_format format, uint32_t frames)
{
    const uint32_t frame_bytes = format == MIXER_S16_STEREO ? 4 : 1;
    uint32_t a = 1, b = 0;
    while (frames) {
        const uint32_t n = frames < 300 ? frames : 300;
        mixer_render(block, n, format);
        for (uint32_t i = 0; i < n * frame_bytes; i++) {
            a = (a + block[i]) % 65521;
            b = (b + a) % 65521;
        }
        frames -= n;
    }
    return b << 16 | a;
}

}  // namespace

int main()
{
    sound_sample *s[] = {noise(22050, 8, 1, 3000, 1), noise(11025, 16, 1, 2500, 2),
                         noise(44100, 8, 2, 2900, 3), noise(8000, 16, 2, 3000, 4)};
    for (sound_sample *one : s)
        if (!one) {
            printf("MIXSUM: not enough memory for the samples\n");
            return 1;
        }
    const mixer_format formats[] = {MIXER_U8_MONO, MIXER_S16_STEREO};
    for (mixer_format format : formats) {
        mixer_reset();
        sound_play(s[0], 256, SOUND_PAN_CENTRE, 1);
        sound_play(s[1], 200, 40, 1);
        const int once = sound_play(s[2], 256, SOUND_PAN_RIGHT, 0);
        sound_play(s[3], 230, 170, 1);
        const uint32_t first = render_sum(format, 2000);
        printf("%s %08lx %d\n", format == MIXER_U8_MONO ? "u8-mono" : "s16-stereo", (unsigned long)first,
               voice_playing(once));
        printf("%s %08lx\n", format == MIXER_U8_MONO ? "u8-mono" : "s16-stereo",
               (unsigned long)render_sum(format, 3000));
    }
    return 0;
}

// MIXSPD16.COM and MIXSPD32.EXE: the mixer's cost, for the speed harness
// (scripts/speed): one 70 Hz frame of output at 22,050 Hz (315 frames)
// with 8 voices playing, in each of the cards' formats.  The samples are
// loaded as a program loads them (load_wav_memory), so in the real-mode
// build they are in DOS blocks outside the program's segment.
//
// Without arguments (DOSBox, at fixed cycles) each mix runs over and over
// for 9 BIOS clock ticks and the program prints, per line:
//   mix  format voices  runs ticks  share
// with share the percentage of a 70 Hz frame one mix takes.  With /count
// (Bochs, where the time-stamp counter counts instructions) runs and ticks
// are the fewest instructions of five mixes, and share is theirs of a frame
// at 20,000 instructions a millisecond (DOSBox's cycles=20000).
#include "bios_clock.h"
#include "reference_surface.h"
#include "tests/sound_files/pcm_wav.h"

#include <gfx/sound.h>
#include <gfx/sound_files.h>
#include <gfx/sound_mixer.h>
#include <platform/pc/bios.h>
#include <stdio.h>
#include <string.h>

using namespace gfx;

namespace {

constexpr uint32_t measured_ticks = 9;
constexpr uint32_t frames_a_70th = 315;  // 22,050 / 70
constexpr uint32_t instructions_a_70th = 20000000 / 70;

uint8_t block[frames_a_70th * 4];

// A WAV of `frames` frames of a saw wave, loaded as load_wav loads a file.
sound_sample *saw(uint32_t rate, uint16_t bits, uint16_t channels, uint32_t frames)
{
    static uint8_t wav[pcm_wav_header_bytes + 4000 * 4];
    const uint32_t bytes = pcm_wav_header(wav, rate, bits, channels, frames);
    for (uint32_t i = 0; i < bytes; i++)
        wav[pcm_wav_header_bytes + i] = uint8_t(i * 7);
    return load_wav_memory(wav, pcm_wav_header_bytes + bytes);
}

struct voice_set {
    const char *name;
    sound_sample *samples[8];
    int pans[8];
};

void measure(const voice_set &set, mixer_format format, bool counting)
{
    mixer_reset();
    for (int i = 0; i < 8; i++)
        sound_play(set.samples[i], 200, set.pans[i], 1);
    const char *format_name = format == MIXER_U8_MONO ? "u8-mono" : "s16-stereo";
    if (counting) {
        const uint32_t empty_start = time_stamp();
        const uint32_t empty = time_stamp() - empty_start;
        uint32_t fewest = UINT32_MAX;
        for (int run = 0; run < 5; run++) {
            const uint32_t start = time_stamp();
            mixer_render(block, frames_a_70th, format);
            const uint32_t ticks = time_stamp() - start - empty;
            if (ticks < fewest)
                fewest = ticks;
        }
        // Hundredths of a percent of the frame.
        const uint32_t share = uint32_t((fewest * 100ull * 100) / instructions_a_70th);
        printf("mix %s %s 1 %lu %lu.%02lu%%\n", format_name, set.name, (unsigned long)fewest,
               (unsigned long)(share / 100), (unsigned long)(share % 100));
        return;
    }
    const uint32_t before = bios_ticks();
    while (bios_ticks() == before) { }
    const uint32_t start = bios_ticks();
    uint32_t runs = 0, now;
    do {
        mixer_render(block, frames_a_70th, format);
        runs++;
        now = bios_ticks();
    } while (now - start < measured_ticks);
    // A tick is 1 / 18.2065 s: a run's share of a 70th of a second, in
    // hundredths of a percent, is ticks x 70 x 10,000 / 18.2065 / runs.
    const uint32_t share = (now - start) * 384483u / 10 / runs;
    printf("mix %s %s %lu %lu %lu.%02lu%%\n", format_name, set.name, (unsigned long)runs,
           (unsigned long)(now - start), (unsigned long)(share / 100), (unsigned long)(share % 100));
}

}  // namespace

int main(int argc, char **argv)
{
    const bool counting = argc > 1 && strcmp(argv[1], "/count") == 0;
    if (counting && !time_stamp_available()) {
        printf("MIXSPD: no time-stamp counter (RDTSC) to count instructions with\n");
        return 1;
    }
    sound_sample *u8_mono = saw(22050, 8, 1, 4000), *s16_mono = saw(11025, 16, 1, 3000),
                 *u8_stereo = saw(22050, 8, 2, 3000), *s16_stereo = saw(44100, 16, 2, 4000);
    if (!u8_mono || !s16_mono || !u8_stereo || !s16_stereo) {
        printf("MIXSPD: not enough memory for the samples\n");
        return 1;
    }
    const voice_set sets[] = {
        {"8-bit-mono-22050",
         {u8_mono, u8_mono, u8_mono, u8_mono, u8_mono, u8_mono, u8_mono, u8_mono},
         {128, 128, 128, 128, 0, 64, 192, 256}},
        {"mixed-kinds",
         {u8_mono, u8_mono, s16_mono, s16_mono, u8_stereo, u8_stereo, s16_stereo, s16_stereo},
         {128, 40, 128, 220, 128, 0, 128, 256}},
    };
    for (const voice_set &set : sets) {
        measure(set, MIXER_U8_MONO, counting);
        measure(set, MIXER_S16_STEREO, counting);
    }
    return 0;
}

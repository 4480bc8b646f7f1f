// SBSEQ [RATE]: a known sequence on the card sound_init finds, at RATE
// (44,100 Hz if not given): a 16-bit stereo chord at 22,050 Hz (saws of
// 220, 276 and 329 Hz, left and right apart) for 100 ms, and over it from
// 50 ms an 8-bit mono sweep at 11,025 Hz for 200 ms, the two clipping
// where they add up; then silence until it ends at 500 ms.  The times are
// the background tick's, the card's own: the sweep starts from the tick,
// at the half the card mixes after 50 ms of its output, so that every PC
// plays the same samples whatever its speed.  What the card played is
// compared with what the simulated PC played for the same program
// (compare_wav.py).  Prints the card and the rate.
#include <gfx/gfx.h>
#include <gfx/sound.h>
#include <gfx/sound_background.h>
#include <gfx/sound_files.h>

#include <stdio.h>
#include <stdlib.h>

namespace {

constexpr uint32_t chord_rate = 22050, chord_frames = chord_rate / 10;
constexpr uint32_t sweep_rate = 11025, sweep_frames = sweep_rate / 5;

constexpr uint32_t header_bytes = 44;
constexpr uint32_t chord_bytes = header_bytes + chord_frames * 4, sweep_bytes = header_bytes + sweep_frames;

void put16(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void put32(uint8_t *p, uint32_t v)
{
    put16(p, v);
    put16(p + 2, v >> 16);
}

// A PCM WAV header for `frames` at `rate`, of `bits` and `channels`.
void header(uint8_t *wav, uint32_t rate, uint16_t bits, uint16_t channels, uint32_t frames)
{
    const uint32_t block = bits / 8u * channels, bytes = frames * block;
    const uint8_t text[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    for (uint32_t i = 0; i < sizeof text; i++)
        wav[i] = text[i];
    put32(wav + 4, 36 + bytes);
    put32(wav + 16, 16);
    put16(wav + 20, 1);
    put16(wav + 22, channels);
    put32(wav + 24, rate);
    put32(wav + 28, rate * block);
    put16(wav + 32, block);
    put16(wav + 34, bits);
    wav[36] = 'd', wav[37] = 'a', wav[38] = 't', wav[39] = 'a';
    put32(wav + 40, bytes);
}

sound_sample *sweep;
volatile uint32_t played_us;

void follow_the_card(uint32_t elapsed_us)
{
    const uint32_t before = played_us;
    played_us = before + elapsed_us;
    if (before < 50000 && played_us >= 50000)
        sound_play(sweep, 200, SOUND_PAN_RIGHT - 64, 0);
}

int16_t saw(uint32_t i, uint32_t period, int16_t level)
{
    return int16_t(int32_t(i % period) * 2 * level / int32_t(period) - level);
}

}  // namespace

int main(int argc, char **argv)
{
    const uint32_t rate = argc > 1 ? uint32_t(atoi(argv[1])) : 44100;
    // The files are made on the heap and given back once loaded: the
    // real-mode build keeps the samples outside its 64 KB.
    uint8_t *chord_wav = static_cast<uint8_t *>(malloc(chord_bytes));
    uint8_t *sweep_wav = static_cast<uint8_t *>(malloc(sweep_bytes));
    if (!chord_wav || !sweep_wav) {
        printf("no memory for the samples\n");
        return 1;
    }
    header(chord_wav, chord_rate, 16, 2, chord_frames);
    for (uint32_t i = 0; i < chord_frames; i++) {
        const int16_t left = int16_t(saw(i, 100, 9000) + saw(i, 80, 9000));
        const int16_t right = int16_t(saw(i, 80, 9000) + saw(i, 67, 9000));
        put16(chord_wav + header_bytes + 4 * i, uint16_t(left));
        put16(chord_wav + header_bytes + 4 * i + 2, uint16_t(right));
    }
    header(sweep_wav, sweep_rate, 8, 1, sweep_frames);
    // The sweep's period goes from 40 frames down to 8.
    uint32_t at = 0, period = 40;
    for (uint32_t i = 0; i < sweep_frames; i++) {
        sweep_wav[header_bytes + i] = uint8_t(at * 255 / period);
        if (++at >= period) {
            at = 0;
            period = 40 - 32 * i / sweep_frames;
        }
    }
    sound_sample *chord = load_wav_memory(chord_wav, chord_bytes);
    sweep = load_wav_memory(sweep_wav, sweep_bytes);
    free(chord_wav);
    free(sweep_wav);
    if (!chord || !sweep) {
        printf("no memory for the samples\n");
        return 1;
    }

    const int kind = sound_init();
    const uint32_t played_rate = sound_set_rate(rate);
    const uint32_t start = timer_ms();
    sound_play(chord, SOUND_VOLUME_FULL, SOUND_PAN_CENTRE, 0);
    gfx::sound_background_set(follow_the_card);
    // Half a second of the card's time, or of the timer's without a card.
    while (played_us < 500000 && timer_ms() - start < 2000) { }
    gfx::sound_background_set(nullptr);
    sound_shutdown();
    printf("card %s, rate %lu\n",
           kind == SOUND_SB16     ? "SB16"
               : kind >= SOUND_SB ? "SB"
                                  : "none",
           (unsigned long)played_rate);
    return 0;
}

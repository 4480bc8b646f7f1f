// The mixer's side for the card: the voices of sound.h summed into blocks
// of the card's format at the output rate.  The playback (DMA double
// buffering, the card's IRQ) calls mixer_render for each half buffer; the
// tests call it directly.  Not reentrant: voices must not be changed while
// a render runs.
#ifndef GFX_SOUND_MIXER_H
#define GFX_SOUND_MIXER_H

#include <stdint.h>

namespace gfx {

enum mixer_format : uint8_t {
    MIXER_U8_MONO,     // SB 2.0 / Pro: one unsigned byte a frame, 128 silence
    MIXER_S16_STEREO,  // SB16: left then right, signed 16-bit little-endian
};

constexpr uint32_t mixer_lowest_rate = 4000;
constexpr uint32_t mixer_highest_rate = 48000;
constexpr uint32_t mixer_default_rate = 22050;

// The output rate, clamped to lowest..highest; the playing voices keep
// their place and step at the new rate.
void mixer_set_rate(uint32_t rate);
uint32_t mixer_rate();

// Fills `frames` frames at `out` (1 byte a frame for MIXER_U8_MONO, 4 for
// MIXER_S16_STEREO) with the playing voices, summed and clipped, and moves
// them on; silence when none plays.
void mixer_render(void *out, uint32_t frames, mixer_format format);

// Stops every voice and sets the default rate.
void mixer_reset();

// Run by sound_play after it started a voice, when set: the start of the
// playback (sound_init sets it), so that a program that only mixes does
// not link it.
extern void (*mixer_before_play)();

}  // namespace gfx

#endif

// The mixer's voices, shared by sound.h's voice calls (sound_mixer_voices.cpp)
// and the render (sound_mixer.cpp).
#ifndef GFX_SOUND_MIXER_VOICES_H
#define GFX_SOUND_MIXER_VOICES_H

#include "sound.h"
#include "sound_files.h"

#include <stdint.h>

namespace gfx {

struct mixer_voice {
    const sound_sample *sample;  // nullptr: the voice is free
    uint32_t serial;             // the voice's number is serial << 4 | its slot
    uint32_t at;                 // the sample's next frame
    uint32_t fraction;           // and how far past it, in 1/65536 frames
    uint32_t step;               // sample frames an output frame, 16.16
    uint16_t volume;             // 0..SOUND_VOLUME_FULL
    uint16_t pan;                // SOUND_PAN_LEFT..SOUND_PAN_RIGHT
    bool loop;
};

extern mixer_voice mixer_voices[SOUND_VOICES];

// Sample frames per output frame at `rate`, 16.16, for a sample at
// `sample_rate` (1..192,000 Hz).
uint32_t mixer_step(uint32_t sample_rate, uint32_t rate);

}  // namespace gfx

#endif

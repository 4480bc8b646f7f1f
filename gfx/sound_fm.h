// The arithmetic of FM notes, apart from the chip so that it can be
// checked alone: a MIDI note's F-number and block, and a velocity's
// attenuation.
#ifndef GFX_SOUND_FM_H
#define GFX_SOUND_FM_H

#include <stdint.h>

namespace gfx {

// The OPL plays F-number * 49,716 / 2^(20 - block) Hz: a 10-bit F-number
// and a 3-bit block (octave).
constexpr uint32_t opl_sample_hz = 49716;
constexpr uint16_t fm_fnumber_max = 1023;
constexpr uint8_t fm_block_max = 7;

struct fm_pitch {
    uint16_t fnumber;  // 0: the note is above what the OPL can play
    uint8_t block;
};

// The nearest F-number in the lowest block that holds it (the finest
// step), for notes 0..127 with A4 (69) at 440 Hz; notes above 114
// (5,920 Hz; the OPL's highest is 6,208 Hz) and outside 0..127 give
// F-number 0.
fm_pitch fm_pitch_of_note(int note);

// The carrier's extra attenuation, in the OPL's 0.75 dB steps, for a MIDI
// velocity 1..127: 40 log10(127 / velocity) dB (loudness as velocity
// squared), 63 at the most.
uint8_t fm_velocity_attenuation(int velocity);

}  // namespace gfx

#endif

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

// The same for a note in 1/256ths of a semitone (a MIDI note times 256,
// plus a pitch bend): between two notes the F-number goes linearly, within
// 0.04% of the exponential curve.  Below 0 or above 127 * 256: F-number 0.
fm_pitch fm_pitch_of_bent_note(int32_t note_x256);

// The carrier's extra attenuation, in the OPL's 0.75 dB steps, for a MIDI
// velocity 1..127: 40 log10(127 / velocity) dB (loudness as velocity
// squared), 63 at the most.
uint8_t fm_velocity_attenuation(int velocity);

// For the music player (sound_music.cpp), which keeps its own notes: a key
// on at a pitch (from the tables above) and velocity 0..127, where 0 keys
// the note on at the quietest level rather than off; the level of a
// sounding note set again for a new velocity (a channel volume change);
// the pitch of a sounding note changed without a new attack (a pitch
// bend); and the sides an OPL3 plays a channel on (OPL3_CHANNEL_LEFT_RIGHT
// bits; nothing on an OPL2).  -1 as the sound.h calls for what cannot play.
int fm_key_on(int channel, fm_pitch pitch, int velocity);
int fm_set_velocity(int channel, int velocity);
int fm_retune(int channel, fm_pitch pitch);
int fm_set_sides(int channel, uint8_t sides);

}  // namespace gfx

#endif

// A MIDI note's F-number and block, and a velocity's attenuation, from
// tables: no floating point in a DOS program for a note.
#include "sound_fm.h"

namespace {

// The F-number of MIDI notes 0..11 in block 0, times 256:
// round(440 * 2^((n - 69) / 12) * 2^20 / 49716 * 256).  Each octave up
// doubles it.
constexpr uint32_t octave_zero_fnumber_x256[12] = {44144, 46769, 49550, 52497, 55618, 58925,
                                                   62429, 66142, 70075, 74241, 78656, 83333};
constexpr int fraction_bits = 8;
constexpr int semitones = 12;
constexpr int highest_note = 127;

// round(40 log10(127 / v) / 0.75) for v = 0..127, at most 63 (v = 0 is
// never asked for: it is a note off).
constexpr uint8_t velocity_steps[128] = {
    63, 63, 63, 63, 63, 63, 63, 63, 63, 61, 59, 57, 55, 53, 51, 49, 48, 47, 45, 44, 43, 42, 41, 40, 39, 38,
    37, 36, 35, 34, 33, 33, 32, 31, 31, 30, 29, 29, 28, 27, 27, 26, 26, 25, 25, 24, 24, 23, 23, 22, 22, 21,
    21, 20, 20, 19, 19, 19, 18, 18, 17, 17, 17, 16, 16, 16, 15, 15, 14, 14, 14, 13, 13, 13, 13, 12, 12, 12,
    11, 11, 11, 10, 10, 10, 10, 9,  9,  9,  8,  8,  8,  8,  7,  7,  7,  7,  6,  6,  6,  6,  6,  5,  5,  5,
    5,  4,  4,  4,  4,  4,  3,  3,  3,  3,  3,  2,  2,  2,  2,  2,  1,  1,  1,  1,  1,  0,  0,  0};

}  // namespace

gfx::fm_pitch gfx::fm_pitch_of_note(int note)
{
    if (note < 0 || note > highest_note)
        return fm_pitch{0, 0};
    return fm_pitch_of_bent_note(int32_t(note) << fraction_bits);
}

gfx::fm_pitch gfx::fm_pitch_of_bent_note(int32_t note_x256)
{
    if (note_x256 < 0 || note_x256 > int32_t(highest_note) << fraction_bits)
        return fm_pitch{0, 0};
    const int note = int(note_x256 >> fraction_bits);
    const uint32_t part = uint32_t(note_x256) & ((1u << fraction_bits) - 1);
    const int step = note % semitones;
    const uint32_t low = octave_zero_fnumber_x256[step];
    // The next note up: the next entry, or the octave's first doubled.
    const uint32_t high =
        step + 1 < semitones ? octave_zero_fnumber_x256[step + 1] : 2 * octave_zero_fnumber_x256[0];
    const uint32_t between =
        ((low << fraction_bits) + (high - low) * part + (1u << (fraction_bits - 1))) >> fraction_bits;
    const uint32_t scaled = between << (note / semitones);
    for (uint8_t block = 0; block <= fm_block_max; block++) {
        const int shift = fraction_bits + block;
        const uint32_t fnumber = (scaled + (uint32_t(1) << (shift - 1))) >> shift;
        if (fnumber <= fm_fnumber_max)
            return fm_pitch{uint16_t(fnumber), block};
    }
    return fm_pitch{0, 0};
}

uint8_t gfx::fm_velocity_attenuation(int velocity)
{
    if (velocity <= 0)
        return velocity_steps[0];
    return velocity_steps[velocity > highest_note ? highest_note : velocity];
}

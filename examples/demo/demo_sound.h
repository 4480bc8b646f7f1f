// The demo's sound (demo_sound.cpp): a looping FM tune from the start and
// an effect on a key, both made in memory at start (demo_tune.cpp,
// demo_effect.cpp); on a PC without a card every call does nothing.
#ifndef EXAMPLES_DEMO_DEMO_SOUND_H
#define EXAMPLES_DEMO_DEMO_SOUND_H

#include <stdint.h>

struct midi_song;
struct sound_sample;

// The tune, a Standard MIDI File of two tracks built in `out` (at least
// DEMO_TUNE_BYTES: it takes 134); returns its length.
const uint16_t DEMO_TUNE_BYTES = 256;
uint16_t demo_tune_file(uint8_t *out);

// The effect, a falling square wave fading out (8-bit mono, 11,025 Hz),
// as a WAV file built in `out` (at least DEMO_EFFECT_BYTES); returns its
// length.
const uint16_t DEMO_EFFECT_BYTES = 44 + 2756;
uint16_t demo_effect_file(uint8_t *out);

// Finds the card, loads both and starts the tune looping.
void demo_sound_start();
// The effect from a point `x` pixels across the screen (0-319): panned
// there.
void demo_sound_effect(int16_t x);
// Stops both, gives them back and leaves the card silent.
void demo_sound_end();

#endif

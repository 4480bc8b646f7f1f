// Digital audio in the background (sound_playback.cpp): a DMA buffer of two
// halves that the card plays over and over (auto-init), the half just
// played mixed again (mixer_render) at each of the card's IRQs; and the
// background tick (sound_background.cpp) that runs from there.
#ifndef GFX_SOUND_PLAYBACK_H
#define GFX_SOUND_PLAYBACK_H

#include "sound_background.h"

#include <stdint.h>

namespace gfx {

// Starts the card playing the mixer's output when sound_init found one it
// can play on (its IRQ and DMA channel known, a DMA buffer to be had);
// true when it plays (again).  playback_stop masks its DMA channel, resets
// the DSP, puts the IRQ back and gives the buffer back.
bool playback_start();
void playback_stop();
bool playback_running();

// The frames of a half while it runs, else 0.
uint32_t playback_half_frames();

// sound_init's start: the underruns are counted from 0 again.
void playback_count_from_zero();

// Run from the card's IRQ with the microseconds since its last run
// (sound_background.cpp); playback_start and _stop move the tick between
// the card's IRQ and the timer's.
void background_run(uint32_t elapsed_us);
void background_set(sound_tick_function tick);  // sound_background_set's body
void background_to_card();
void background_to_timer();
void background_stop();

// The end writes for what sound_init found (sound_end.cpp), and none.
void sound_end_writes_list();
void sound_end_writes_clear();

}  // namespace gfx

#endif

// The background tick: a function the sound code runs from interrupt
// context every few milliseconds while sound plays (from the card's IRQ
// while digital audio runs, else from the timer's), told how much time
// passed since its last run.  One function at a time; null stops it.
#ifndef GFX_SOUND_BACKGROUND_H
#define GFX_SOUND_BACKGROUND_H

#include <stdint.h>

namespace gfx {

using sound_tick_function = void (*)(uint32_t elapsed_us);

void sound_background_set(sound_tick_function tick);

}  // namespace gfx

#endif

// sound_background.h's one call (the rest is sound_background.cpp's).
#include "sound_background.h"
#include "sound_playback.h"

void gfx::sound_background_set(sound_tick_function tick) { background_set(tick); }

// The music player's side for the background (sound_music.cpp): the tick
// music_play registers with sound_background_set, which plays the song's
// events up to `elapsed_us` further on.  Tests call it directly.
#ifndef GFX_SOUND_MUSIC_H
#define GFX_SOUND_MUSIC_H

#include <stdint.h>

namespace gfx {

void music_tick(uint32_t elapsed_us);

}  // namespace gfx

#endif

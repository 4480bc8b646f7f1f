// Until the sound code's background tick is in the library, a stand-in
// that keeps the tick music_play hands it (the tests run the player's
// tick themselves); weak, so that the library's own takes its place.
#include <gfx/sound_background.h>

namespace gfx {

sound_tick_function background_tick_stand_in;

__attribute__((weak)) void sound_background_set(sound_tick_function tick) { background_tick_stand_in = tick; }

}  // namespace gfx

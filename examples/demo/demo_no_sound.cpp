// The real-mode builds' demo is silent: the sound code (the playback, the
// mixer, the music player and its bank, the file parsers: some 33 KB) and
// the tour do not fit in one .COM's 64 KB together.
#include "demo_sound.h"

void demo_sound_start() { }

void demo_sound_effect(int16_t) { }

void demo_sound_end() { }

// The demo's sound: sound_init, the tune looping on the FM chip from the
// start and the effect on the card's digital audio.  Without a card,
// music_play and sound_play find nothing to play on and the demo runs
// silently; sound_shutdown (also at exit) leaves the card as found.
#include "demo_sound.h"

#include <gfx/gfx.h>
#include <gfx/sound.h>
#include <gfx/sound_files.h>
#include <stdlib.h>

namespace {

midi_song *tune;
sound_sample *effect;

}  // namespace

void demo_sound_start()
{
    sound_init();
    // One scratch block for both files: each loader copies what it keeps.
    uint8_t *file = static_cast<uint8_t *>(
        malloc(DEMO_EFFECT_BYTES > DEMO_TUNE_BYTES ? DEMO_EFFECT_BYTES : DEMO_TUNE_BYTES));
    if (file == nullptr)
        return;
    tune = load_midi_memory(file, demo_tune_file(file));
    effect = load_wav_memory(file, demo_effect_file(file));
    free(file);
    music_play(tune, 1);
}

void demo_sound_effect(int16_t x)
{
    const int16_t last = SCREEN_WIDTH - 1;
    const int16_t at = x < 0 ? 0 : x > last ? last : x;
    sound_play(effect, SOUND_VOLUME_FULL, SOUND_PAN_LEFT + at * (SOUND_PAN_RIGHT - SOUND_PAN_LEFT) / last, 0);
}

void demo_sound_end()
{
    music_stop();
    sound_shutdown();
    midi_song_free(tune);
    sound_sample_free(effect);
    tune = nullptr;
    effect = nullptr;
}

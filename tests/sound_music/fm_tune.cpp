// FMTUNE: A4, a rest, E5, a rest, A3, 400 ms each note and 200 ms each
// rest, on the bank's percussive organ, played by the music player from a
// loop that polls timer_ms and runs its tick; tests/qemu records what QEMU's
// AdLib makes of it and checks the notes' pitches and lengths.
#include <gfx/gfx.h>
#include <gfx/sound.h>
#include <gfx/sound_files.h>
#include <gfx/sound_music.h>

#include <stdio.h>

namespace {

// 96 ticks a quarter at 480,000 us: 5 ms a tick; a note 80 ticks, a rest 40.
const uint8_t tune_file[] = {'M',  'T',  'h',  'd',  0,    0,    0,    6,   0,    0,    0,    1,
                             0,    96,   'M',  'T',  'r',  'k',  0,    0,   0,    38,   0x00, 0xFF,
                             0x51, 0x03, 0x07, 0x53, 0x00, 0x00, 0xC0, 17,  0x00, 0x90, 69,   100,
                             0x50, 0x80, 69,   0,    0x28, 0x90, 76,   100, 0x50, 0x80, 76,   0,
                             0x28, 0x90, 57,   100,  0x50, 0x80, 57,   0,   0x00, 0xFF, 0x2F, 0x00};

}  // namespace

int main()
{
    sound_init();
    midi_song *tune = load_midi_memory(tune_file, sizeof tune_file);
    if (tune == nullptr || music_play(tune, 0) != 0) {
        printf("FMTUNE: %s\n", tune == nullptr ? "the tune did not load" : "no FM chip");
        return 1;
    }
    const int channels = fm_channels();
    uint32_t last = timer_ms();
    const uint32_t start = last;
    while (music_playing()) {
        const uint32_t now = timer_ms();
        if (now != last)
            gfx::music_tick((now - last) * 1000);
        last = now;
    }
    wait_ms(100);  // the last note's release
    music_stop();
    sound_shutdown();
    printf("FMTUNE: %d channels, played for %lu ms\n", channels, (unsigned long)(last - start));
    midi_song_free(tune);
    return 0;
}

// MUSSPD16.COM and MUSSPD32.EXE: the music player's cost, for the speed
// harness (scripts/speed): a busy song (a melody in eighths bent 40 times a
// second, a bass in quarters, three-note chords in halves at an expression
// changing 20 times a second, hi-hat eighths and kick and snare quarters:
// about 120 events a second and 7 notes sounding at once) looped on DOSBox's OPL3,
// its tick run every millisecond as a 1 kHz background tick would.
//
// Without arguments (DOSBox, at fixed cycles) the ticks run for 9 BIOS
// clock ticks and the program prints:
//   music busy-song  ms-of-song ticks  share
// with share the percentage of the CPU the player takes while it plays.
// With /count (where the time-stamp counter counts instructions) it prints
// the fewest instructions of three runs of a second of the song instead of
// ms-of-song and ticks, and their share of a second at 20,000 instructions a
// millisecond.
#include "bios_clock.h"
#include "reference_surface.h"

#include <gfx/sound.h>
#include <gfx/sound_files.h>
#include <gfx/sound_music.h>
#include <stdio.h>
#include <string.h>

namespace {

constexpr uint32_t measured_ticks = 9;
constexpr uint32_t slot_ms = 25;
constexpr uint32_t song_ms = 4000;
constexpr uint32_t instructions_a_second = 20000000;

// Per second: 32 melody and hi-hat events, 16 bass and drum, 12 chord,
// 40 bends and 20 expressions; and the three programs.
constexpr uint32_t events_a_second = 120;
midi_event events[song_ms / 1000 * events_a_second + 3];
uint32_t count;

void add(uint32_t ms, uint8_t status, uint8_t data1, uint8_t data2)
{
    if (count < sizeof events / sizeof events[0])
        events[count++] = midi_event{ms * 1000, status, data1, data2};
}

// The song, slot by slot in time order: each note's off at the start of
// the slot it ends in, before the notes that start there.
midi_song busy_song()
{
    static const uint8_t melody[8] = {72, 74, 76, 77, 79, 77, 76, 74};
    static const uint8_t chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    add(0, 0xC0, 73, 0);  // flute
    add(0, 0xC1, 33, 0);  // electric bass
    add(0, 0xC2, 48, 0);  // strings
    for (uint32_t ms = 0; ms < song_ms; ms += slot_ms) {
        const uint32_t eighth = ms / 125, quarter = ms / 250, half = ms / 500;
        if (ms % 125 == 0) {
            if (ms > 0) {
                add(ms, 0x80, melody[(eighth - 1) % 8], 0);
                add(ms, 0x89, 42, 0);
            }
            add(ms, 0x90, melody[eighth % 8], 100);
            add(ms, 0x99, 42, 80);
        }
        if (ms % 250 == 0) {
            if (ms > 0) {
                add(ms, 0x81, uint8_t(36 + (quarter - 1) % 4 * 2), 0);
                add(ms, 0x89, (quarter - 1) % 2 ? 38 : 36, 0);
            }
            add(ms, 0x91, uint8_t(36 + quarter % 4 * 2), 110);
            add(ms, 0x99, quarter % 2 ? 38 : 36, 110);
        }
        if (ms % 500 == 0) {
            for (int n = 0; n < 3 && ms > 0; n++)
                add(ms, 0x82, chords[(half - 1) % 4][n], 0);
            for (int n = 0; n < 3; n++)
                add(ms, 0x92, chords[half % 4][n], 90);
        }
        const uint32_t wobble = ms / slot_ms % 8;
        add(ms, 0xE0, 0, uint8_t(64 + (wobble < 4 ? wobble : 8 - wobble)));
        if (ms % 50 == 0)
            add(ms, 0xB2, 11, uint8_t(80 + ms / 50 % 40));
    }
    return midi_song{1, 1, 96, song_ms * 1000, count, events};
}

}  // namespace

int main(int argc, char **argv)
{
    const bool counting = argc > 1 && strcmp(argv[1], "/count") == 0;
    if (counting && !time_stamp_available()) {
        printf("MUSSPD: no time-stamp counter (RDTSC) to count instructions with\n");
        return 1;
    }
    sound_init();
    const midi_song song = busy_song();
    if (music_play(&song, 1) != 0) {
        printf("MUSSPD: no FM chip\n");
        return 1;
    }
    if (counting) {
        uint32_t fewest = UINT32_MAX;
        for (int run = 0; run < 3; run++) {
            const uint32_t start = time_stamp();
            for (int ms = 0; ms < 1000; ms++)
                gfx::music_tick(1000);
            const uint32_t used = time_stamp() - start;
            if (used < fewest)
                fewest = used;
        }
        const uint32_t share = uint32_t(fewest * 10000ull / instructions_a_second);
        printf("music busy-song %lu 1 %lu.%02lu%%\n", (unsigned long)fewest, (unsigned long)(share / 100),
               (unsigned long)(share % 100));
    } else {
        const uint32_t before = bios_ticks();
        while (bios_ticks() == before) { }
        const uint32_t start = bios_ticks();
        uint32_t played_ms = 0, now;
        do {
            gfx::music_tick(1000);
            played_ms++;
            now = bios_ticks();
        } while (now - start < measured_ticks);
        // A tick is 1 / 18.2065 s: the share of the song's time the ticks
        // took, in hundredths of a percent, is ticks x 10^7 / 18.2065 / ms.
        const uint32_t share = (now - start) * 549254u / played_ms;
        printf("music busy-song %lu %lu %lu.%02lu%%\n", (unsigned long)played_ms,
               (unsigned long)(now - start), (unsigned long)(share / 100), (unsigned long)(share % 100));
    }
    music_stop();
    sound_shutdown();
    return 0;
}

// MUSIC: a two-track song (a tempo change, a chord at a channel volume,
// drums, a pitch bend, a silent end) played once to its end and once
// looped and stopped in its second pass, the player's tick run from a loop
// that polls timer_ms; it prints a summary of the OPL writes each made
// (counted and summed as gfx::opl_write is called: the link wraps it), the
// same on DOSBox's OPL3 and the simulated SB16's whatever the ticks' sizes.
#include <gfx/gfx.h>
#include <gfx/sound.h>
#include <gfx/sound_files.h>
#include <gfx/sound_music.h>

#include <stdio.h>

extern "C" void __real__ZN3gfx9opl_writeEhhh(uint8_t bank, uint8_t reg, uint8_t value);

namespace {

uint32_t writes, sum;
uint8_t key_block[18];

// 96 ticks a quarter: 500 ms at first, 250 ms from the tempo change at
// 500 ms; the last note ends at 750 ms and the song at 1,250 ms.
const uint8_t song_file[] = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96,
    // track 0: the tempo and a melody on channel 1's piano, bent
    'M', 'T', 'r', 'k', 0, 0, 0, 50, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500,000 us a quarter
    0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100, 0x30, 0x80, 60, 0, 0x00, 0x90, 64, 100, 0x30, 0x80, 64, 0, 0x00,
    0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,  // 250,000
    0x00, 0x90, 67, 100, 0x30, 0xE0, 0x00, 0x50, 0x30, 0x80, 67, 0, 0x81, 0x40, 0xFF, 0x2F,
    0x00,  // 192 ticks of silence, the end
    // track 1: a chord of strings at volume 80 and the drums
    'M', 'T', 'r', 'k', 0, 0, 0, 43, 0x00, 0xC1, 48, 0x00, 0xB1, 7, 80, 0x00, 0x91, 48, 90, 0x00, 0x91, 52,
    90, 0x00, 0x91, 55, 90, 0x00, 0x99, 36, 100, 0x30, 0x99, 38, 100, 0x30, 0x81, 48, 0, 0x00, 0x81, 52, 0,
    0x00, 0x81, 55, 0, 0x00, 0xFF, 0x2F, 0x00};

int keyed()
{
    int count = 0;
    for (uint8_t k : key_block)
        count += (k & 0x20) != 0;
    return count;
}

// Ticks from the timer until the song ends or `stop_ms` of it went by.
uint32_t play(uint32_t stop_ms)
{
    uint32_t played = 0, last = timer_ms();
    while (music_playing() && played < stop_ms) {
        const uint32_t now = timer_ms();
        if (now == last)
            continue;
        played += now - last;
        gfx::music_tick((now - last) * 1000);
        last = now;
    }
    return played;
}

}  // namespace

extern "C" void __wrap__ZN3gfx9opl_writeEhhh(uint8_t bank, uint8_t reg, uint8_t value)
{
    writes++;
    sum = sum * 31 + (uint32_t(bank) << 16 | uint32_t(reg) << 8 | value);
    if ((reg & 0xF0) == 0xB0 && (reg & 0x0F) < 9)
        key_block[bank * 9 + (reg & 0x0F)] = value;
    __real__ZN3gfx9opl_writeEhhh(bank, reg, value);
}

int main()
{
    sound_init();
    midi_song *song = load_midi_memory(song_file, sizeof song_file);
    if (song == nullptr) {
        printf("MUSIC: the song did not load\n");
        return 1;
    }
    printf("MUSIC: %d channels, %lu events, %lu ms\n", fm_channels(), (unsigned long)song->count,
           (unsigned long)(song->duration_us / 1000));
    if (music_play(song, 0) != 0) {
        printf("no FM chip\n");
        return 0;
    }
    writes = sum = 0;
    const uint32_t once = play(10000);
    printf("once: %lu writes, sum %08lX, ended %s\n", (unsigned long)writes, (unsigned long)sum,
           once >= 1250 && once < 1500 ? "at its end" : "elsewhere");
    writes = sum = 0;
    music_play(song, 1);
    play(2250);  // into the second pass's silence
    printf("looped: %s at 2,250 ms", music_playing() ? "playing" : "ended");
    music_stop();
    printf(", %lu writes, sum %08lX; stopped: playing %d, %d channels keyed\n", (unsigned long)writes,
           (unsigned long)sum, music_playing(), keyed());
    midi_song_free(song);
    sound_shutdown();
    return 0;
}

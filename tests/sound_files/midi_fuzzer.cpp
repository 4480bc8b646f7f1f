// The MIDI parser under libFuzzer, with the address, leak and undefined-
// behaviour sanitizers: any input is parsed from memory, and what loads
// must be a list the player can walk: channel messages only, 7-bit data,
// times that never go back and none past the song's end.
#include <gfx/sound_files.h>

#include <cstddef>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    midi_song *song = load_midi_memory(data, uint32_t(size));
    if (!song)
        return 0;
    if (song->format > 1 || song->tracks == 0 || (song->count != 0) != (song->events != nullptr))
        __builtin_trap();
    uint32_t time = 0;
    for (uint32_t i = 0; i < song->count; i++) {
        const midi_event &e = song->events[i];
        if (e.status < 0x80 || e.status > 0xEF || (e.data1 | e.data2) & 0x80 || e.time_us < time ||
            e.time_us > song->duration_us || ((e.status & 0xF0) == 0x90 && e.data2 == 0))
            __builtin_trap();
        time = e.time_us;
    }
    midi_song_free(song);
    return 0;
}

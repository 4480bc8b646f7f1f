// SNDCK16.COM, SNDCK32.EXE and `sound_check` on the simulated PC: in the
// current folder, TONE.WAV and SONG.MID (made on the host: make_sound_files)
// are loaded and described, the frames by a checksum and the song event by
// event; CUT.WAV, CUT.MID (the same files cut short) and a missing file are
// refused.  The output must be the same in every build (expected_check.txt).
#include <gfx/sound_files.h>

#include <stdio.h>

namespace {

// FNV-1a over the sample's bytes, read back from wherever they are kept.
uint32_t checksum(const sound_sample *s)
{
    uint32_t hash = 2166136261u;
    uint8_t block[64];
    for (uint32_t at = 0; at < s->bytes; at += sizeof block) {
        const uint32_t count = s->bytes - at < sizeof block ? s->bytes - at : uint32_t(sizeof block);
        if (!sound_sample_read(s, at, block, count))
            return 0;
        for (uint32_t i = 0; i < count; i++)
            hash = (hash ^ block[i]) * 16777619u;
    }
    return hash;
}

void describe_wav(const char *path)
{
    sound_sample *s = load_wav(path);
    if (!s) {
        printf("%s: refused\n", path);
        return;
    }
    printf("%s: %lu Hz, %u bits, %u channels, %lu frames, %lu bytes, checksum %08lx\n", path,
           (unsigned long)s->rate, s->bits, s->channels, (unsigned long)s->frames, (unsigned long)s->bytes,
           (unsigned long)checksum(s));
    sound_sample_free(s);
}

void describe_midi(const char *path)
{
    midi_song *song = load_midi(path);
    if (!song) {
        printf("%s: refused\n", path);
        return;
    }
    printf("%s: format %u, %u tracks, division %u, %lu events, %lu us\n", path, song->format, song->tracks,
           song->division, (unsigned long)song->count, (unsigned long)song->duration_us);
    for (uint32_t i = 0; i < song->count; i++) {
        const midi_event &e = song->events[i];
        printf("  %8lu us  %02X %02X %02X\n", (unsigned long)e.time_us, e.status, e.data1, e.data2);
    }
    midi_song_free(song);
}

}  // namespace

int main()
{
    describe_wav("TONE.WAV");
    describe_wav("CUT.WAV");
    describe_wav("NONE.WAV");
    describe_midi("SONG.MID");
    describe_midi("CUT.MID");
    describe_midi("NONE.MID");
    return 0;
}

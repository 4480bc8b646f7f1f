/*
 * gfx sound files: PCM WAV samples and Standard MIDI File songs, loaded
 * from a file or from bytes in memory, in the forms the mixer and the
 * music player take.  Callable from C and C++.
 *
 * Every loader returns a new object, or NULL on any fault (a missing,
 * short or damaged file, another kind of file, no memory for it), leaving
 * nothing behind, as load_image does.
 */
#ifndef GFX_SOUND_FILES_H
#define GFX_SOUND_FILES_H

#include <stdint.h>

#include <platform/hw.h>

PLATFORM_EXTERN_C_BEGIN

/* A sample: `frames` frames of `channels` channels (1 mono, 2 stereo, left
 * first), each channel `bits` wide: 8-bit unsigned (128 is silence) or
 * 16-bit signed little-endian, as WAV stores them; `bytes` is frames x
 * channels x bits / 8.  Where the frames are is the library's: on the heap
 * at `data` in the 32-bit builds; in the real-mode build in a DOS block of
 * their own at the far address `far_data` (the surfaces' memory, outside
 * the .COM's segment; `data` NULL), so a sample there holds at most 64 KB
 * (as on host16).  sound_sample_read reads them in every build. */
typedef struct sound_sample {
    uint32_t rate; /* frames a second */
    uint8_t bits;
    uint8_t channels;
    uint32_t frames;
    uint32_t bytes;
    uint8_t *data;
    uint32_t far_data;
} sound_sample;

/* PCM WAV: RIFF "WAVE" with a "fmt " chunk of format 1 (or
 * WAVE_FORMAT_EXTENSIBLE with the PCM subformat), 8 or 16 bits, 1 or 2
 * channels, 1,000 to 192,000 frames a second, and a "data" chunk; chunks in
 * any order, other chunks (LIST, fact, cue, ...) skipped.  Refused: a data
 * chunk shorter than it claims (a truncated file), no frames, any other
 * format, width or channel count, a block size that does not match. */
sound_sample *load_wav(const char *path);
sound_sample *load_wav_memory(const void *bytes, uint32_t size);
void sound_sample_free(sound_sample *s);
/* Copies `count` bytes of the frames from byte `at` to `to`; 0, copying
 * nothing, when they are not all in the sample, 1 otherwise. */
int sound_sample_read(const sound_sample *s, uint32_t at, void *to, uint32_t count);

/* A Standard MIDI File's channel messages in time order.  `status` is the
 * message's kind | channel: 80h note off (a note on of velocity 0 comes as
 * a note off of velocity 0), 90h note on, A0h key pressure, B0h control
 * change, C0h program change, D0h channel pressure (these two have `data2`
 * 0), E0h pitch bend (`data1` the low 7 bits, `data2` the high 7). */
typedef struct midi_event {
    uint32_t time_us; /* from the start of the song */
    uint8_t status;
    uint8_t data1;
    uint8_t data2;
} midi_event;

/* A song: format 0 (one track) or 1 (tracks played together: their events
 * merged into one list, at equal times in track order), `division` as the
 * header gives it (ticks per quarter note, or SMPTE frames and ticks per
 * frame when bit 15 is set); the events' times in microseconds, with the
 * tempo changes (FF 51, in any track) applied to every track from their
 * tick on; `duration_us` the latest end of track. */
typedef struct midi_song {
    uint16_t format;
    uint16_t tracks;
    uint16_t division;
    uint32_t duration_us;
    uint32_t count;
    midi_event *events; /* on the heap */
} midi_song;

/* MThd then MTrk chunks (other chunks skipped), running status, meta events
 * and SysEx (F0, F7) skipped but for the tempo.  Refused: format 2, a
 * chunk or an event cut off by the end of the file, fewer tracks than the
 * header tells, a track without its end (FF 2F), a variable-length number
 * of more than 4 bytes, a data byte with no status to run on (meta and
 * SysEx events end running status), a system message, a song longer than
 * 2^32 microseconds (71 minutes). */
midi_song *load_midi(const char *path);
midi_song *load_midi_memory(const void *bytes, uint32_t size);
void midi_song_free(midi_song *song);

PLATFORM_EXTERN_C_END

#endif

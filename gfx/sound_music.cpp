// The music player: a Standard MIDI File's events (times already in
// microseconds, midi_file.cpp) played on the OPL's channels with the
// General MIDI bank, as the background tick moves the song's clock on.
// The tick runs in interrupt context: it alone writes the chip while a song
// plays; music_play and music_stop take the tick away before they touch it.
#include "sound_music.h"
#include "sound.h"
#include "sound_background.h"
#include "sound_files.h"
#include "sound_fm.h"
#include "sound_music_bank.h"
#include "sound_parts.h"

#include <platform/pc/opl.h>

namespace {

constexpr int midi_channels = 16;
constexpr uint8_t percussion_channel = 9;  // channel 10 as musicians count
constexpr int most_voices = 18;
constexpr uint8_t no_channel = 0xFF;
constexpr int highest_note = 114;  // the highest fm_note_on plays
constexpr int octave = 12;
constexpr int bend_centre = 8192;
constexpr int bend_per_256th = 16;  // 8192 = 2 semitones = 512 256ths
constexpr uint32_t full_level = 127u * 127u * SOUND_VOLUME_FULL;

enum : uint8_t {
    note_off_message = 0x80,
    note_on_message = 0x90,
    controller_message = 0xB0,
    program_message = 0xC0,
    bend_message = 0xE0,
};

enum : uint8_t {
    cc_volume = 7,
    cc_pan = 10,
    cc_expression = 11,
    cc_all_sound_off = 120,
    cc_reset_controllers = 121,
    cc_all_notes_off = 123,
};

struct channel_state {
    uint8_t program, volume, expression, pan;
    int16_t bend;  // -8192..8191 from the centre
};

// An OPL channel as the player uses it: which MIDI channel's key it plays
// (no_channel after a stop), its velocity and note (the bank's offset
// added), whether it is keyed on, and when it was keyed on or off (the
// stealing order); the instrument and sides last written to it.
struct voice {
    uint8_t channel, key, velocity, note;
    bool on;
    uint32_t since;
    const gfx::gm_instrument *loaded;
    uint8_t sides;
};

const midi_song *song;
uint32_t next_event;
uint32_t position_us;
bool looping;
volatile bool playing;
volatile uint16_t master = SOUND_VOLUME_FULL;
volatile bool volume_changed;
channel_state channels[midi_channels];
voice voices[most_voices];
int voice_count;
uint32_t serial;

void reset_channels()
{
    for (channel_state &c : channels)
        c = channel_state{0, 100, 127, 64, 0};
}

void forget_voices()
{
    for (voice &v : voices)
        v = voice{no_channel, 0, 0, 0, false, 0, nullptr, 0};
    serial = 0;
}

// The velocity the chip gets: the note's scaled by the channel's volume and
// expression and the music's volume, each a factor of the loudness as the
// velocity is (GM's curve for CC 7 and 11 is the velocity's).
int level_of(const voice &v)
{
    const channel_state &c = channels[v.channel];
    return int(uint32_t(v.velocity) * c.volume * c.expression * master / full_level);
}

gfx::fm_pitch pitch_of(const voice &v)
{
    const int32_t bend = v.channel == percussion_channel ? 0 : channels[v.channel].bend / bend_per_256th;
    return gfx::fm_pitch_of_bent_note(int32_t(v.note) * 256 + bend);
}

// OPL3 bits 4 (left) and 5 (right): the outer quarters of the pan to one side.
uint8_t sides_of(uint8_t pan) { return pan < 32 ? 0x10 : pan >= 96 ? 0x20 : OPL3_CHANNEL_LEFT_RIGHT; }

const gfx::gm_instrument *instrument_of(uint8_t channel, uint8_t key, int &note)
{
    if (channel == percussion_channel) {
        if (key < gfx::gm_first_drum_key || key > gfx::gm_last_drum_key)
            return nullptr;
        const gfx::gm_instrument *i = &gfx::gm_percussion[key - gfx::gm_first_drum_key];
        note = i->note;
        return i;
    }
    const gfx::gm_instrument *i = &gfx::gm_melodic[channels[channel].program];
    note = key + i->note;
    while (note < 0)
        note += octave;
    while (note > highest_note)
        note -= octave;
    return i;
}

// The channel the same key already sounds on, else the one released
// longest ago, else the one keyed on longest ago.
int voice_for(uint8_t channel, uint8_t key)
{
    int released = -1, sounding = -1;
    for (int i = 0; i < voice_count; i++) {
        const voice &v = voices[i];
        if (v.on && v.channel == channel && v.key == key)
            return i;
        int &best = v.on ? sounding : released;
        if (best < 0 || v.since < voices[best].since)
            best = i;
    }
    return released >= 0 ? released : sounding;
}

void key_off(int i)
{
    fm_note_off(i);
    voices[i].on = false;
    voices[i].since = ++serial;
}

void note_off(uint8_t channel, uint8_t key)
{
    for (int i = 0; i < voice_count; i++)
        if (voices[i].on && voices[i].channel == channel && voices[i].key == key)
            key_off(i);
}

void note_on(uint8_t channel, uint8_t key, uint8_t velocity)
{
    if (velocity == 0) {
        note_off(channel, key);
        return;
    }
    int note = 0;
    const gfx::gm_instrument *instrument = instrument_of(channel, key, note);
    if (instrument == nullptr)
        return;
    const int i = voice_for(channel, key);
    voice &v = voices[i];
    if (v.loaded != instrument) {
        fm_set_instrument(i, &instrument->fm);
        v.loaded = instrument;
        v.sides = OPL3_CHANNEL_LEFT_RIGHT;  // as fm_set_instrument leaves it
    }
    const uint8_t sides = sides_of(channels[channel].pan);
    if (sides != v.sides) {
        gfx::fm_set_sides(i, sides);
        v.sides = sides;
    }
    v.channel = channel;
    v.key = key;
    v.velocity = velocity;
    v.note = uint8_t(note);
    v.on = true;
    v.since = ++serial;
    gfx::fm_key_on(i, pitch_of(v), level_of(v));
}

template <typename F> void each_sounding(uint8_t channel, F f)
{
    for (int i = 0; i < voice_count; i++)
        if (voices[i].on && voices[i].channel == channel)
            f(i);
}

void controller(uint8_t channel, uint8_t number, uint8_t value)
{
    channel_state &c = channels[channel];
    switch (number) {
    case cc_volume:
    case cc_expression:
        (number == cc_volume ? c.volume : c.expression) = value;
        each_sounding(channel, [](int i) { gfx::fm_set_velocity(i, level_of(voices[i])); });
        break;
    case cc_pan:
        c.pan = value;
        each_sounding(channel, [value](int i) {
            voices[i].sides = sides_of(value);
            gfx::fm_set_sides(i, voices[i].sides);
        });
        break;
    case cc_reset_controllers:
        c.expression = 127;
        c.bend = 0;
        each_sounding(channel, [](int i) {
            gfx::fm_set_velocity(i, level_of(voices[i]));
            gfx::fm_retune(i, pitch_of(voices[i]));
        });
        break;
    case cc_all_sound_off:
    case cc_all_notes_off: each_sounding(channel, key_off); break;
    default: break;
    }
}

void play(const midi_event &e)
{
    const uint8_t channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
    case note_off_message: note_off(channel, e.data1); break;
    case note_on_message: note_on(channel, e.data1, e.data2); break;
    case controller_message: controller(channel, e.data1, e.data2); break;
    case program_message: channels[channel].program = e.data1; break;
    case bend_message:
        channels[channel].bend = int16_t((e.data2 << 7 | e.data1) - bend_centre);
        if (channel != percussion_channel)
            each_sounding(channel, [](int i) { gfx::fm_retune(i, pitch_of(voices[i])); });
        break;
    default:  // key and channel pressure: nothing on the OPL
        break;
    }
}

void release_all()
{
    for (int i = 0; i < voice_count; i++)
        if (voices[i].on)
            key_off(i);
}

void play_until(uint32_t time_us)
{
    while (next_event < song->count && song->events[next_event].time_us <= time_us)
        play(song->events[next_event++]);
}

}  // namespace

void gfx::music_tick(uint32_t elapsed_us)
{
    if (!playing)
        return;
    if (volume_changed) {
        volume_changed = false;
        for (int i = 0; i < voice_count; i++)
            if (voices[i].on)
                fm_set_velocity(i, level_of(voices[i]));
    }
    for (;;) {
        const uint32_t to_end = song->duration_us - position_us;
        if (elapsed_us < to_end) {
            position_us += elapsed_us;
            play_until(position_us);
            return;
        }
        // The end reached: what is left plays, then the song starts again
        // as it first did, or stops.
        play_until(song->duration_us);
        release_all();
        elapsed_us -= to_end;
        if (!looping || song->duration_us == 0) {
            playing = false;
            return;
        }
        position_us = 0;
        next_event = 0;
        reset_channels();
        elapsed_us %= song->duration_us;  // a long wait does not loop many times
        play_until(0);
    }
}

extern "C" {

int music_play(const struct midi_song *s, int loop)
{
    music_stop();
    if (s == nullptr || fm_channels() == 0)
        return -1;
    song = s;
    next_event = 0;
    position_us = 0;
    looping = loop != 0;
    voice_count = fm_channels();
    reset_channels();
    forget_voices();
    playing = true;
    gfx::music_at_shutdown = music_stop;
    gfx::sound_background_set(gfx::music_tick);
    return 0;
}

void music_stop(void)
{
    if (song == nullptr)
        return;
    gfx::sound_background_set(nullptr);
    playing = false;
    song = nullptr;
    fm_silence();
    forget_voices();
}

void music_volume(int volume)
{
    master = uint16_t(volume < 0 ? 0 : volume > SOUND_VOLUME_FULL ? SOUND_VOLUME_FULL : volume);
    volume_changed = true;
}

int music_playing(void) { return playing ? 1 : 0; }
}

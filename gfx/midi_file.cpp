// Standard MIDI Files: the header, the tracks found among the chunks, and
// the tracks' events merged in time order as they are read, one reader a
// track, each step taking the earliest next event (the lowest track on a
// tie).  Tempo changes from any track take effect for every track from
// their tick, which is what the format's tempo map in track 0 asks for.
// Read twice: once to check the file and count the channel messages, once
// into the list made for them, so that nothing but the list is kept.
#include "image_bytes.h"
#include "sound_codec.h"

#include <stdlib.h>

namespace gfx {

namespace {

constexpr uint32_t mthd = 0x4D546864, mtrk = 0x4D54726B;  // "MThd", "MTrk", big-endian
constexpr uint32_t header_bytes = 6, chunk_header_bytes = 8;
constexpr uint32_t default_tempo = 500000;  // microseconds a quarter note: 120 beats a minute
constexpr uint8_t meta = 0xFF, sysex = 0xF0, sysex_escape = 0xF7;
constexpr uint8_t meta_end_of_track = 0x2F, meta_tempo = 0x51;
constexpr uint8_t note_off = 0x80, note_on = 0x90, program_change = 0xC0, channel_pressure = 0xD0;

inline uint16_t big16(const uint8_t *p) { return uint16_t(p[0] << 8 | p[1]); }
inline uint32_t big32(const uint8_t *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Ticks to microseconds: with ticks a quarter note, piecewise by tempo
// from the last change; with SMPTE time, frames a second (30000 / 1001 for
// the "29" drop-frame rate) times ticks a frame.
struct clock {
    bool smpte = false;
    uint32_t ticks_per_quarter = 0;
    uint32_t smpte_per_second = 0, smpte_scale = 1;  // (ticks a second) = per_second / scale
    uint32_t tempo = default_tempo, base_tick = 0;
    uint64_t base_us = 0;

    // False when the time does not fit 32 bits.
    bool at(uint32_t tick, uint32_t &us) const
    {
        const uint64_t t = smpte ? uint64_t(tick) * 1000000u * smpte_scale / smpte_per_second
                                 : base_us + uint64_t(tick - base_tick) * tempo / ticks_per_quarter;
        us = uint32_t(t);
        return t <= 0xFFFFFFFFu;
    }
    bool change_tempo(uint32_t tick, uint32_t new_tempo)
    {
        if (smpte)
            return true;  // SMPTE time does not follow the tempo
        uint32_t us;
        if (!at(tick, us))
            return false;
        base_us = us;
        base_tick = tick;
        tempo = new_tempo;
        return true;
    }
};

// A number of 7 bits a byte, high bit set on all but the last: at most 4.
bool read_number(const uint8_t *&p, const uint8_t *end, uint32_t &value)
{
    value = 0;
    for (uint8_t i = 0; i < 4; i++) {
        if (p == end)
            return false;
        const uint8_t b = *p++;
        value = value << 7 | (b & 0x7F);
        if (!(b & 0x80))
            return true;
    }
    return false;
}

enum class event_kind : uint8_t { channel, tempo, end_of_track, skipped, damaged };

struct track_reader {
    const uint8_t *at, *end;
    uint32_t tick = 0;    // of the event at `at`
    uint8_t running = 0;  // the status that data bytes run on, 0 for none
    bool finished = false;

    // The delta time before the next event.
    bool advance()
    {
        uint32_t delta;
        if (!read_number(at, end, delta) || delta > 0xFFFFFFFFu - tick)
            return false;
        tick += delta;
        return true;
    }

    event_kind next(midi_event &e, uint32_t &tempo)
    {
        if (at == end)
            return event_kind::damaged;  // the track ends without its end of track
        uint8_t status = *at;
        if (status & 0x80)
            at++;
        else if (running)
            status = running;
        else
            return event_kind::damaged;
        if (status < 0xF0)
            return channel_message(status, e);
        running = 0;
        uint32_t length;
        if (status == meta) {
            if (at == end)
                return event_kind::damaged;
            const uint8_t type = *at++;
            if (!read_number(at, end, length) || length > uint32_t(end - at))
                return event_kind::damaged;
            const uint8_t *body = at;
            at += length;
            if (type == meta_end_of_track)
                return event_kind::end_of_track;
            if (type != meta_tempo)
                return event_kind::skipped;
            if (length != 3)
                return event_kind::damaged;
            tempo = uint32_t(body[0]) << 16 | uint32_t(body[1]) << 8 | body[2];
            return event_kind::tempo;
        }
        if (status != sysex && status != sysex_escape)
            return event_kind::damaged;  // system messages have no place in a file
        if (!read_number(at, end, length) || length > uint32_t(end - at))
            return event_kind::damaged;
        at += length;
        return event_kind::skipped;
    }

private:
    event_kind channel_message(uint8_t status, midi_event &e)
    {
        const uint8_t kind = status & 0xF0;
        const uint8_t count = kind == program_change || kind == channel_pressure ? 1 : 2;
        if (uint32_t(end - at) < count)
            return event_kind::damaged;
        const uint8_t data1 = at[0], data2 = count == 2 ? at[1] : 0;
        if ((data1 | data2) & 0x80)
            return event_kind::damaged;
        at += count;
        running = status;
        e.status = kind == note_on && data2 == 0 ? uint8_t(note_off | (status & 0x0F)) : status;
        e.data1 = data1;
        e.data2 = data2;
        return event_kind::channel;
    }
};

struct midi_header {
    uint16_t format, tracks, division;
};

// The clock the division asks for; false for a division of 0 or an
// unknown frame rate.
bool set_clock(uint16_t division, clock &c)
{
    if (!(division & 0x8000)) {
        c.ticks_per_quarter = division;
        return division != 0;
    }
    const uint8_t frames = uint8_t(-int8_t(division >> 8)), ticks = uint8_t(division);
    if (ticks == 0 || (frames != 24 && frames != 25 && frames != 29 && frames != 30))
        return false;
    c.smpte = true;
    c.smpte_per_second = frames == 29 ? 30000u * ticks : uint32_t(frames) * ticks;
    c.smpte_scale = frames == 29 ? 1001 : 1;
    return true;
}

// Readers at the start of the tracks' bodies among the chunks after the
// header: the first `count` MTrk chunks, other chunks skipped.
bool find_tracks(const uint8_t *bytes, uint32_t size, uint32_t at, track_reader *tracks, uint16_t count)
{
    for (uint16_t found = 0; found < count;) {
        if (size - at < chunk_header_bytes)
            return false;
        const uint32_t id = big32(bytes + at), length = big32(bytes + at + 4);
        at += chunk_header_bytes;
        if (length > size - at)
            return false;
        if (id == mtrk) {
            tracks[found] = track_reader();
            tracks[found].at = bytes + at;
            tracks[found].end = bytes + at + length;
            found++;
        }
        at += length;
    }
    return true;
}

// The merged channel messages into `out` (when not null), their number
// and the latest end of track; false on any fault.
bool merge(track_reader *tracks, uint16_t count, clock c, midi_event *out, uint32_t &events,
           uint32_t &duration)
{
    events = 0;
    duration = 0;
    for (uint16_t i = 0; i < count; i++)
        if (!tracks[i].advance())
            return false;
    for (;;) {
        track_reader *earliest = nullptr;
        for (uint16_t i = 0; i < count; i++)
            if (!tracks[i].finished && (!earliest || tracks[i].tick < earliest->tick))
                earliest = &tracks[i];
        if (!earliest)
            return true;
        midi_event e;
        uint32_t tempo = 0, us;
        switch (earliest->next(e, tempo)) {
        case event_kind::channel:
            if (!c.at(earliest->tick, us))
                return false;
            if (out) {
                e.time_us = us;
                out[events] = e;
            }
            events++;
            break;
        case event_kind::tempo:
            if (!c.change_tempo(earliest->tick, tempo))
                return false;
            break;
        case event_kind::end_of_track:
            if (!c.at(earliest->tick, us))
                return false;
            if (us > duration)
                duration = us;
            earliest->finished = true;
            continue;
        case event_kind::skipped: break;
        case event_kind::damaged: return false;
        }
        if (!earliest->advance())
            return false;
    }
}

}  // namespace

midi_song *decode_midi(const uint8_t *bytes, uint32_t size)
{
    if (!bytes || size < chunk_header_bytes + header_bytes || big32(bytes) != mthd)
        return nullptr;
    const uint32_t header_length = big32(bytes + 4);
    if (header_length < header_bytes || header_length > size - chunk_header_bytes)
        return nullptr;
    const uint8_t *h = bytes + chunk_header_bytes;
    const midi_header header{big16(h), big16(h + 2), big16(h + 4)};
    clock c;
    if (header.format > 1 || header.tracks == 0 || (header.format == 0 && header.tracks != 1) ||
        !set_clock(header.division, c))
        return nullptr;
    // Each track takes at least its chunk header: a count the file cannot
    // hold is refused before any memory is taken for it.
    if (uint32_t(header.tracks) * chunk_header_bytes > size)
        return nullptr;
    track_reader *tracks = static_cast<track_reader *>(calloc(header.tracks, sizeof(track_reader)));
    if (!tracks)
        return nullptr;
    midi_song *song = nullptr;
    uint32_t events, duration;
    if (find_tracks(bytes, size, chunk_header_bytes + header_length, tracks, header.tracks) &&
        merge(tracks, header.tracks, c, nullptr, events, duration) && events < 0x10000000u)
        song = static_cast<midi_song *>(calloc(1, sizeof(midi_song)));
    if (song && events) {
        song->events = static_cast<midi_event *>(malloc(events * sizeof(midi_event)));
        find_tracks(bytes, size, chunk_header_bytes + header_length, tracks, header.tracks);
        if (!song->events || !merge(tracks, header.tracks, c, song->events, events, duration)) {
            free(song->events);
            free(song);
            song = nullptr;
        }
    }
    free(tracks);
    if (!song)
        return nullptr;
    song->format = header.format;
    song->tracks = header.tracks;
    song->division = header.division;
    song->duration_us = duration;
    song->count = events;
    return song;
}

}  // namespace gfx

extern "C" {

midi_song *load_midi_memory(const void *bytes, uint32_t size)
{
    return gfx::decode_midi(static_cast<const uint8_t *>(bytes), size);
}

void midi_song_free(midi_song *song)
{
    if (!song)
        return;
    free(song->events);
    free(song);
}
}

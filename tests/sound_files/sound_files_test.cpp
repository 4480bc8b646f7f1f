// WAV samples and MIDI songs parsed from memory: tables of small files
// made by hand whose contents are known, and of damaged or unsupported
// ones that must be refused; every prefix of a good file refused; the
// files read from disk.  The suite runs again under the address, leak and
// undefined-behaviour sanitizers, which catch a read past a file's end.
#include "sound_file_bytes.h"

#include <gfx/sound_files.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

// Checks the WAV and MIDI loaders against files built byte by byte. The table tests pass each
// case's bytes to a loader through a small wrapper, then compare the fields and contents of the
// result, or expect a null pointer where the file must be refused. A sample or song that is
// expected to load is freed by the test itself. The last test writes files to a temporary folder,
// loads them by path and removes them again.
bytes frames_of(const sound_sample *s)
{
    bytes b(s->bytes);
    EXPECT_TRUE(sound_sample_read(s, 0, b.data(), s->bytes));
    return b;
}

sound_sample *load(const bytes &b) { return load_wav_memory(b.data(), uint32_t(b.size())); }

struct good_wav {
    const char *name;
    bytes file;
    uint32_t rate;
    uint8_t bits, channels;
    bytes frames;
};

const bytes four = {0x00, 0x40, 0x80, 0xFF};

TEST(WavFiles, GoodFilesLoadWithTheirFormatAndFrames)
{
    const bytes stereo16 = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F};
    // For the part of a frame, 8 + 3 = 11 bytes of data at 4 bytes a frame keep 2 frames, or 8
    // bytes. With 12 valid bits in 16 the sample still reports 16, the stored width. The case of
    // the missing pad byte spells its data chunk out with text and le32, because chunk would add
    // the pad.
    const good_wav cases[] = {
        {"8-bit mono", riff_wave(chunk("fmt ", fmt_pcm(1, 8000, 8)) + chunk("data", four)), 8000, 8, 1, four},
        {"16-bit stereo, data before fmt, odd LIST padded",
         riff_wave(chunk("LIST", text("INFOabc")) + chunk("data", stereo16) +
                   chunk("fmt ", fmt_pcm(2, 44100, 16))),
         44100, 16, 2, stereo16},
        {"an 18-byte fmt (cbSize 0)",
         riff_wave(chunk("fmt ", fmt_pcm(1, 22050, 8) + le16(0)) + chunk("data", four)), 22050, 8, 1, four},
        {"extensible PCM, 12 valid bits in 16",
         riff_wave(chunk("fmt ", fmt_extensible(1, 48000, 16, 12)) + chunk("data", stereo16)), 48000, 16, 1,
         stereo16},
        {"a part of a frame at the end dropped",
         riff_wave(chunk("fmt ", fmt_pcm(2, 11025, 16)) + chunk("data", stereo16 + bytes{1, 2, 3})), 11025,
         16, 2, stereo16},
        {"odd data, its pad byte missing at the end of the file",
         riff_wave(chunk("fmt ", fmt_pcm(1, 8000, 8)) + text("data") + le32(3) + bytes{1, 2, 3}),
         8000,
         8,
         1,
         {1, 2, 3}},
        {"a RIFF size of 0, as streaming writers leave it",
         text("RIFF") + le32(0) + text("WAVE") + chunk("fmt ", fmt_pcm(1, 8000, 8)) + chunk("data", four),
         8000, 8, 1, four},
        {"a second data chunk ignored",
         riff_wave(chunk("fmt ", fmt_pcm(1, 1000, 8)) + chunk("data", four) + chunk("data", {9})), 1000, 8, 1,
         four},
        {"the highest rate", riff_wave(chunk("fmt ", fmt_pcm(1, 192000, 8)) + chunk("data", four)), 192000, 8,
         1, four},
    };
    for (const good_wav &c : cases) {
        SCOPED_TRACE(c.name);
        sound_sample *s = load(c.file);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->rate, c.rate);
        EXPECT_EQ(s->bits, c.bits);
        EXPECT_EQ(s->channels, c.channels);
        EXPECT_EQ(s->bytes, c.frames.size());
        EXPECT_EQ(s->frames, c.frames.size() / (c.channels * c.bits / 8u));
        EXPECT_EQ(frames_of(s), c.frames);
        sound_sample_free(s);
    }
}

TEST(WavFiles, DamagedAndOtherFilesAreRefused)
{
    const bytes fmt = chunk("fmt ", fmt_pcm(1, 8000, 8)), data = chunk("data", four);
    bytes wrong_align = fmt_pcm(2, 8000, 16);
    // Offset 12 is the low byte of the block size, after the format (2), channels (2), rate (4)
    // and bytes a second (4). Two channels of 16 bits need 4, so 2 contradicts the other fields.
    wrong_align[12] = 2;
    const bytes short_fmt(wrong_align.begin(), wrong_align.end() - 2);
    // Six data bytes are used for 24 bits and for 3 channels because they make two whole frames of
    // either, so a partial frame cannot be the reason to refuse. The rates 999 and 192001 lie one
    // outside the 1000 and 192000 that the good files load with. In the data cut short, the chunk
    // claims 8 bytes and 4 follow.
    const struct {
        const char *name;
        bytes file;
    } cases[] = {
        {"empty", {}},
        {"the RIFF header alone", text("RIFF") + le32(4) + text("WAVE")},
        {"not RIFF", text("RIFX") + le32(4 + fmt.size() + data.size()) + text("WAVE") + fmt + data},
        {"not WAVE", text("RIFF") + le32(4 + fmt.size() + data.size()) + text("AVI ") + fmt + data},
        {"no fmt", riff_wave(data)},
        {"no data", riff_wave(fmt)},
        {"data cut short", riff_wave(fmt + text("data") + le32(8) + four)},
        {"a chunk before the data running past the end", riff_wave(fmt + text("LIST") + le32(100) + data)},
        {"a fmt of 14 bytes", riff_wave(chunk("fmt ", short_fmt) + data)},
        {"IEEE float", riff_wave(chunk("fmt ", fmt_pcm(1, 8000, 32, 3)) + data)},
        {"ADPCM", riff_wave(chunk("fmt ", fmt_pcm(1, 8000, 4, 2)) + data)},
        {"extensible float", riff_wave(chunk("fmt ", fmt_extensible(1, 8000, 16, 16, 3)) + data)},
        {"extensible, more valid bits than stored",
         riff_wave(chunk("fmt ", fmt_extensible(1, 8000, 16, 17)) + data)},
        {"extensible without its extension", riff_wave(chunk("fmt ", fmt_pcm(1, 8000, 16, 0xFFFE)) + data)},
        {"24 bits", riff_wave(chunk("fmt ", fmt_pcm(1, 8000, 24)) + chunk("data", bytes(6)))},
        {"0 bits", riff_wave(chunk("fmt ", fmt_pcm(1, 8000, 0)) + data)},
        {"0 channels", riff_wave(chunk("fmt ", fmt_pcm(0, 8000, 8)) + data)},
        {"3 channels", riff_wave(chunk("fmt ", fmt_pcm(3, 8000, 8)) + chunk("data", bytes(6)))},
        {"a block size that does not match", riff_wave(chunk("fmt ", wrong_align) + data)},
        {"no whole frame", riff_wave(chunk("fmt ", fmt_pcm(2, 8000, 16)) + chunk("data", {1, 2, 3}))},
        {"empty data", riff_wave(fmt + chunk("data", {}))},
        {"a rate too low", riff_wave(chunk("fmt ", fmt_pcm(1, 999, 8)) + data)},
        {"a rate too high", riff_wave(chunk("fmt ", fmt_pcm(1, 192001, 8)) + data)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(c.file), nullptr);
    }
    EXPECT_EQ(load_wav_memory(nullptr, 100), nullptr);
}

TEST(WavFiles, EveryPrefixCuttingTheFramesIsRefused)
{
    // The data chunk comes last and has an even length, so there is no pad byte and the shortest
    // cut already takes a byte of the frames. Of 12 + 24 + 8 + 64 = 108 bytes, a prefix of 107
    // leaves 63 where the chunk claims 64.
    const bytes file = riff_wave(chunk("fmt ", fmt_pcm(2, 8000, 16)) + chunk("data", bytes(64, 7)));
    for (size_t length = 0; length < file.size(); length++)
        EXPECT_EQ(load_wav_memory(file.data(), uint32_t(length)), nullptr) << length << " bytes";
}

TEST(WavFiles, ReadsStayInsideTheSample)
{
    sound_sample *s = load(riff_wave(chunk("fmt ", fmt_pcm(1, 8000, 8)) + chunk("data", four)));
    ASSERT_NE(s, nullptr);
    uint8_t b[4] = {};
    // Offset 2 and count 2 end exactly at the sample's 4 bytes, the last read that fits; b
    // receives 80h and FFh.
    EXPECT_TRUE(sound_sample_read(s, 2, b, 2));
    EXPECT_EQ(b[1], 0xFF);
    EXPECT_FALSE(sound_sample_read(s, 3, b, 2));
    // A start beyond the end is refused even when no byte is asked for.
    EXPECT_FALSE(sound_sample_read(s, 5, b, 0));
    EXPECT_FALSE(sound_sample_read(nullptr, 0, b, 1));
    sound_sample_free(s);
    // Freeing a null pointer must do nothing; the test of the largest sample relies on this where
    // its load is refused.
    sound_sample_free(nullptr);
}

// The real-mode build keeps a sample in one DOS block: at most 64 KB,
// refused beyond, as host16's surfaces are.
TEST(WavFiles, TheLargestSampleIsTheModelsLimit)
{
    // 10000h is 65536 bytes, exactly 64 KB, and the second file is one byte beyond it.
    const bytes most = riff_wave(chunk("fmt ", fmt_pcm(1, 8000, 8)) + chunk("data", bytes(0x10000, 128)));
    const bytes more = riff_wave(chunk("fmt ", fmt_pcm(1, 8000, 8)) + chunk("data", bytes(0x10001, 128)));
    sound_sample *s = load(most);
    EXPECT_NE(s, nullptr);
    sound_sample_free(s);
    s = load(more);
    // A build with PLATFORM_16BIT set must refuse the larger sample and any other must load it, so
    // one check serves both.
    EXPECT_EQ(s != nullptr, !PLATFORM_16BIT);
    sound_sample_free(s);
}

// MIDI ---------------------------------------------------------------------

struct event {
    uint32_t time_us;
    // A message with a single data byte, such as a program change, has data2 0.
    uint8_t status, data1, data2;
    bool operator==(const event &o) const
    {
        return time_us == o.time_us && status == o.status && data1 == o.data1 && data2 == o.data2;
    }
};
std::ostream &operator<<(std::ostream &os, const event &e)
{
    char line[40];
    std::snprintf(line, sizeof line, "%u us %02X %02X %02X", e.time_us, e.status, e.data1, e.data2);
    return os << line;
}

// Copies the events into a type that can be compared and printed here, so the result stays valid
// after the song is freed.
std::vector<event> events_of(const midi_song *song)
{
    std::vector<event> out;
    for (uint32_t i = 0; i < song->count; i++)
        out.push_back(
            {song->events[i].time_us, song->events[i].status, song->events[i].data1, song->events[i].data2});
    return out;
}

midi_song *load_song(const bytes &b) { return load_midi_memory(b.data(), uint32_t(b.size())); }

struct good_midi {
    const char *name;
    bytes file;
    std::vector<event> events;
    // Kept apart from the events because the end of track can come later than the last of them.
    uint32_t duration_us;
};

TEST(MidiFiles, GoodFilesGiveTheirEventsInTimeOrder)
{
    // A time is ticks * tempo / division. With no tempo event a quarter lasts 500000 us, so 12
    // ticks of 96 are 62500 us and put the second program change at 562500. In format 1 the notes
    // fall on ticks 48, 96, 144 and 192 and the quarter doubles at 96, so each later step of 48
    // ticks takes 500000 us. An SMPTE division has a negative frame rate in its high byte: E7h is
    // -25, and 25 * 40 = 1000 ticks make a second. Fractions are dropped: 268435455 / 32767 gives
    // 8192.
    const good_midi cases[] = {
        {"format 0: every channel message, running status, velocity 0 as off, 120 beats a minute",
         mthd(0, 1, 96) + mtrk({0x00, 0x91, 0x3C, 0x64, 0x60, 0x3C, 0x00,  // on, off by velocity 0
                                0x00, 0x81, 0x3C, 0x40, 0x00, 0xA2, 0x3C, 0x10, 0x00, 0xB3, 0x07,
                                0x64, 0x00, 0xC4, 0x05, 0x0C, 0x06,  // program 5, then 6 by running status
                                0x00, 0xD5, 0x20, 0x00, 0xE6, 0x00, 0x40, 0x60, 0xFF, 0x2F, 0x00}),
         {{0, 0x91, 0x3C, 0x64},
          {500000, 0x81, 0x3C, 0},
          {500000, 0x81, 0x3C, 0x40},
          {500000, 0xA2, 0x3C, 0x10},
          {500000, 0xB3, 0x07, 0x64},
          {500000, 0xC4, 0x05, 0},
          {562500, 0xC4, 0x06, 0},
          {562500, 0xD5, 0x20, 0},
          {562500, 0xE6, 0x00, 0x40}},
         1062500},
        {"format 1: the tempo change in track 0 times track 1's events",
         mthd(1, 2, 96) + mtrk(bytes{0x00} + tempo(500000) + bytes{0x60} + tempo(1000000) + end_of_track) +
             mtrk({0x30, 0x90, 0x40, 0x40, 0x30, 0x41, 0x40, 0x30, 0x42, 0x40, 0x30, 0x43, 0x40, 0x00, 0xFF,
                   0x2F, 0x00}),
         {{250000, 0x90, 0x40, 0x40},
          {500000, 0x90, 0x41, 0x40},
          {1000000, 0x90, 0x42, 0x40},
          {1500000, 0x90, 0x43, 0x40}},
         1500000},
        {"equal times in track order, the latest end of track the duration",
         mthd(1, 3, 96) + mtrk(end_of_track) + mtrk({0x60, 0x92, 0x30, 0x40, 0x60, 0xFF, 0x2F, 0x00}) +
             mtrk({0x00, 0x93, 0x31, 0x40, 0x60, 0x93, 0x32, 0x40, 0x00, 0xFF, 0x2F, 0x00}),
         {{0, 0x93, 0x31, 0x40}, {500000, 0x92, 0x30, 0x40}, {500000, 0x93, 0x32, 0x40}},
         1000000},
        {"meta and SysEx skipped, other chunks and a longer header skipped",
         text("MThd") + be32(8) + be16(0) + be16(1) + be16(96) + be16(0xABCD) + text("XFIH") + be32(2) +
             bytes{1, 2} +
             mtrk(bytes{0x00, 0xFF, 0x01, 0x81, 0x00} + bytes(128, 'x') +  // a text of 128 bytes
                  bytes{0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xF7, 0x01, 0xF8, 0x00, 0xFF,
                        0x7F, 0x00, 0x00, 0x94, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}),
         {{0, 0x94, 0x3C, 0x40}},
         0},
        {"a 4-byte delta, its largest",
         mthd(0, 1, 0x7FFF) +
             mtrk(bytes{0x00} + tempo(1) + bytes{0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x40} + end_of_track),
         {{268435455 / 32767, 0x90, 0x3C, 0x40}},
         268435455 / 32767},
        {"SMPTE: 25 frames of 40 ticks, the tempo ignored",
         mthd(0, 1, 0xE728) +
             mtrk(bytes{0x00} + tempo(1000000) + bytes{0x87, 0x68, 0x90, 0x3C, 0x40} + end_of_track),
         {{1000000, 0x90, 0x3C, 0x40}},
         1000000},
        {"SMPTE at 29.97 frames of 100 ticks",
         mthd(0, 1, 0xE364) + mtrk({0x97, 0x38, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}),
         {{1001000, 0x90, 0x3C, 0x40}},  // 3,000 ticks: 30 frames
         1001000},
        {"no channel messages", mthd(0, 1, 96) + mtrk({0x83, 0x00, 0xFF, 0x2F, 0x00}), {}, 2000000},
        {"bytes after the end of track ignored",
         mthd(0, 1, 96) + mtrk(end_of_track + bytes{0x90, 0x90}),
         {},
         0},
    };
    for (const good_midi &c : cases) {
        SCOPED_TRACE(c.name);
        midi_song *song = load_song(c.file);
        ASSERT_NE(song, nullptr);
        // The order must match as well as the contents: events at the same time stay in track
        // order, lower tracks first.
        EXPECT_EQ(events_of(song), c.events);
        EXPECT_EQ(song->duration_us, c.duration_us);
        midi_song_free(song);
    }
}

TEST(MidiFiles, TheHeaderIsReported)
{
    midi_song *song = load_song(song_midi());
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->format, 1);
    EXPECT_EQ(song->tracks, 2);
    EXPECT_EQ(song->division, 96);
    // The seven are the program change, C4 and E4 on, C4 off, the pitch bend, the volume change
    // and E4 off; the tempo, name and SysEx events are not counted.
    EXPECT_EQ(song->count, 7u);
    // The first 192 ticks, at 500000 us for each 96, take 1000000 us, and the 96 up to tick 288
    // take as much again at the slower tempo.
    EXPECT_EQ(song->duration_us, 2000000u);
    midi_song_free(song);
    midi_song_free(nullptr);
}

TEST(MidiFiles, DamagedAndOtherFilesAreRefused)
{
    const bytes note = {0x00, 0x90, 0x3C, 0x40};
    const bytes good_track = mtrk(note + end_of_track);
    // The track that claims 9 bytes has 4 + 4 = 8. A meta or SysEx event ends running status, so
    // the 3Ch after it is a data byte without a status. For the time limit, 32768 ticks of
    // 16777215 us each are far past 2^32.
    const struct {
        const char *name;
        bytes file;
    } cases[] = {
        {"empty", {}},
        {"not MThd", text("MThx") + be32(6) + be16(0) + be16(1) + be16(96) + good_track},
        {"a header of 5 bytes", text("MThd") + be32(5) + bytes{0, 0, 0, 1, 0} + good_track},
        {"a header past the end", text("MThd") + be32(60) + be16(0) + be16(1) + be16(96)},
        {"format 2", mthd(2, 1, 96) + good_track},
        {"format 3", mthd(3, 1, 96) + good_track},
        {"format 0 of 2 tracks", mthd(0, 2, 96) + good_track + good_track},
        {"no tracks", mthd(1, 0, 96)},
        {"division 0", mthd(0, 1, 0) + good_track},
        {"an SMPTE rate of 23", mthd(0, 1, 0xE928) + good_track},
        {"SMPTE frames of 0 ticks", mthd(0, 1, 0xE700) + good_track},
        {"fewer tracks than told", mthd(1, 2, 96) + good_track},
        {"more tracks than the file can hold", mthd(1, 0xFFFF, 96) + good_track},
        {"a track past the end", mthd(0, 1, 96) + text("MTrk") + be32(9) + note + end_of_track},
        {"a chunk past the end before the track", mthd(0, 1, 96) + text("XXXX") + be32(99) + good_track},
        {"a track without its end", mthd(0, 1, 96) + mtrk(note)},
        {"an empty track", mthd(0, 1, 96) + mtrk({})},
        {"a 5-byte delta",
         mthd(0, 1, 96) + mtrk(bytes{0x80, 0x80, 0x80, 0x80, 0x00} + bytes{0x90, 0x3C, 0x40} + end_of_track)},
        {"a 5-byte meta length",
         mthd(0, 1, 96) + mtrk(bytes{0x00, 0xFF, 0x01, 0x81, 0x81, 0x81, 0x81, 0x00} + end_of_track)},
        {"a data byte first", mthd(0, 1, 96) + mtrk(bytes{0x00, 0x3C, 0x40} + end_of_track)},
        {"running status after a meta event",
         mthd(0, 1, 96) + mtrk(note + bytes{0x00, 0xFF, 0x01, 0x00, 0x00, 0x3C, 0x00} + end_of_track)},
        {"running status after SysEx",
         mthd(0, 1, 96) + mtrk(note + bytes{0x00, 0xF0, 0x01, 0xF7, 0x00, 0x3C, 0x00} + end_of_track)},
        {"a status byte for data", mthd(0, 1, 96) + mtrk(bytes{0x00, 0x90, 0x3C, 0xC0} + end_of_track)},
        {"a system message", mthd(0, 1, 96) + mtrk(bytes{0x00, 0xF2, 0x00, 0x00} + end_of_track)},
        {"a real-time message", mthd(0, 1, 96) + mtrk(bytes{0x00, 0xF8} + end_of_track)},
        {"a meta event past the track's end",
         mthd(0, 1, 96) + mtrk(note + bytes{0x00, 0xFF, 0x01, 0x09, 0x00})},
        {"a SysEx past the track's end", mthd(0, 1, 96) + mtrk(note + bytes{0x00, 0xF0, 0x09, 0x00})},
        {"a note cut by the track's end", mthd(0, 1, 96) + mtrk({0x00, 0x90, 0x3C})},
        {"a meta type cut by the track's end", mthd(0, 1, 96) + mtrk({0x00, 0xFF})},
        {"a tempo of 2 bytes",
         mthd(0, 1, 96) + mtrk(bytes{0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1} + end_of_track)},
        {"longer than 2^32 us",
         mthd(0, 1, 1) +
             mtrk(bytes{0x00} + tempo(0xFFFFFF) + bytes{0x82, 0x80, 0x00, 0x90, 0x3C, 0x40} + end_of_track)},
        {"ticks past 2^32",
         mthd(0, 1, 0x7FFF) +
             mtrk(bytes{0x00} + tempo(1) +
                  [] {
                      // Seventeen of the largest deltas, 268435455 ticks each, add up to
                      // 4563402735, past 2^32; sixteen would fall 16 short of it. Each is followed
                      // by an empty text event, because a delta needs an event. At 1 us for 32767
                      // ticks the time stays near 139000 us, so the tick count alone has to cause
                      // the refusal.
                      bytes b;
                      for (int i = 0; i < 17; i++)
                          b = b + bytes{0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00};
                      return b;
                  }() +
                  end_of_track)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load_song(c.file), nullptr);
    }
    EXPECT_EQ(load_midi_memory(nullptr, 100), nullptr);
}

TEST(MidiFiles, EveryPrefixOfAGoodFileIsRefused)
{
    // The file ends with the second track's end of track, so losing one byte leaves that track
    // shorter than its header claims. A cut at the edge of a chunk leaves fewer than the 2 tracks
    // told.
    const bytes file = song_midi();
    for (size_t length = 0; length < file.size(); length++)
        EXPECT_EQ(load_midi_memory(file.data(), uint32_t(length)), nullptr) << length << " bytes";
}

// The file forms on the simulated PC's files.
TEST(SoundFiles, FilesLoadAsTheirBytesDo)
{
    // mkdtemp writes the folder's real name over the six X's, so this has to be a writable array,
    // and the paths below can be built only after the call.
    char folder[] = "/tmp/sound_files_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string wav = std::string(folder) + "/TONE.WAV", midi = std::string(folder) + "/SONG.MID";
    for (const auto &[path, b] : {std::pair{wav, tone_wav()}, std::pair{midi, song_midi()}}) {
        FILE *f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    sound_sample *s = load_wav(wav.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(frames_of(s), tone_frames());
    EXPECT_EQ(s->rate, 11025u);
    sound_sample_free(s);
    midi_song *song = load_midi(midi.c_str());
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->count, 7u);
    midi_song_free(song);
    EXPECT_EQ(load_wav((std::string(folder) + "/NONE.WAV").c_str()), nullptr);
    EXPECT_EQ(load_midi((std::string(folder) + "/NONE.MID").c_str()), nullptr);
    EXPECT_EQ(load_wav(nullptr), nullptr);
    EXPECT_EQ(load_midi(nullptr), nullptr);
    // Each loader is given the other's good file, so being able to read the file is not enough to
    // load it.
    EXPECT_EQ(load_wav(midi.c_str()), nullptr);
    EXPECT_EQ(load_midi(wav.c_str()), nullptr);
    // rmdir removes an empty folder only, so both files go first.
    unlink(wav.c_str());
    unlink(midi.c_str());
    rmdir(folder);
}

}  // namespace

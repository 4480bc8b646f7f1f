// Small WAV and Standard MIDI Files made byte by byte, for the tests, the
// fuzzers' seeds and the DOS check's files: RIFF chunks (padded to even
// lengths), "fmt " bodies, MIDI tracks and the header around them, and the
// two files the DOS check loads.
#ifndef TESTS_SOUND_FILES_SOUND_FILE_BYTES_H
#define TESTS_SOUND_FILES_SOUND_FILE_BYTES_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using bytes = std::vector<uint8_t>;

inline bytes operator+(bytes a, const bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline bytes le16(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8)}; }
inline bytes le32(uint32_t v) { return le16(v) + le16(v >> 16); }
inline bytes be16(uint32_t v) { return {uint8_t(v >> 8), uint8_t(v)}; }
inline bytes be32(uint32_t v) { return be16(v >> 16) + be16(v); }
inline bytes text(const std::string &s) { return bytes(s.begin(), s.end()); }

// A RIFF chunk: its id, the body's length, the body, a pad byte when odd.
inline bytes chunk(const std::string &id, const bytes &body)
{
    bytes b = text(id) + le32(uint32_t(body.size())) + body;
    if (body.size() & 1)
        b.push_back(0);
    return b;
}
inline bytes riff_wave(const bytes &chunks)
{
    return text("RIFF") + le32(uint32_t(4 + chunks.size())) + text("WAVE") + chunks;
}

// A 16-byte format 1 "fmt " body.
inline bytes fmt_pcm(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t format = 1)
{
    const uint32_t block = channels * bits / 8u;
    return le16(format) + le16(channels) + le32(rate) + le32(rate * block) + le16(block) + le16(bits);
}
// WAVE_FORMAT_EXTENSIBLE: the 16 bytes, the extension's 22 and the
// subformat's GUID (PCM's 00000001-0000-0010-8000-00AA00389B71 when the
// first field is 1; 3 is IEEE float's).
inline bytes fmt_extensible(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t valid_bits,
                            uint32_t subformat = 1)
{
    return fmt_pcm(channels, rate, bits, 0xFFFE) + le16(22) + le16(valid_bits) + le32(channels == 2 ? 3 : 4) +
        le32(subformat) + bytes{0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
}

// MIDI: the header chunk and a track chunk around its events' bytes.
inline bytes mthd(uint16_t format, uint16_t tracks, uint16_t division)
{
    return text("MThd") + be32(6) + be16(format) + be16(tracks) + be16(division);
}
inline bytes mtrk(const bytes &events) { return text("MTrk") + be32(uint32_t(events.size())) + events; }
inline const bytes end_of_track = {0x00, 0xFF, 0x2F, 0x00};
inline bytes tempo(uint32_t us)
{
    return {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)};
}

// TONE.WAV: 16-bit stereo at 11,025 Hz, 300 frames of a known pattern,
// after an odd-length LIST chunk and a "fact" chunk, the "fmt " chunk last.
inline bytes tone_frames()
{
    bytes b;
    for (uint32_t i = 0; i < 300; i++)
        b = b + le16(uint16_t(i * 97)) + le16(uint16_t(0 - i * 31));
    return b;
}
inline bytes tone_wav()
{
    return riff_wave(chunk("LIST", text("INFOISFT") + le32(5) + text("gfx13")) +
                     chunk("data", tone_frames()) + chunk("fact", le32(300)) +
                     chunk("fmt ", fmt_pcm(2, 11025, 16)));
}

// SONG.MID: format 1 at 96 ticks a quarter; track 0 the tempo map (120
// beats a minute, 60 from tick 192) and a name, track 1 a program change,
// notes in running status, a note on of velocity 0, a pitch bend, a SysEx
// and a control change after the tempo change.
inline bytes song_midi()
{
    const bytes conductor = bytes{0x00} + tempo(500000) + bytes{0x00, 0xFF, 0x03, 0x04, 'S', 'o', 'n', 'g'} +
        bytes{0x81, 0x40} + tempo(1000000) + end_of_track;
    const bytes music = {0x00, 0xC0, 0x05,                    // program 5
                         0x00, 0x90, 0x3C, 0x64,              // C4 on
                         0x30, 0x40, 0x50,                    // running status: E4 on, tick 48
                         0x30, 0x3C, 0x00,                    // C4 off (velocity 0), tick 96
                         0x00, 0xE0, 0x00, 0x48,              // pitch bend
                         0x30, 0xF0, 0x03, 0x7E, 0x7F, 0xF7,  // SysEx, tick 144
                         0x30, 0xB0, 0x07, 0x50,              // volume at tick 192
                         0x60, 0x80, 0x40, 0x40,              // E4 off, tick 288
                         0x00, 0xFF, 0x2F, 0x00};
    return mthd(1, 2, 96) + mtrk(conductor) + mtrk(music);
}

// Writes b to the file at path; false when it cannot be written whole.
inline bool write_file(const std::string &path, const bytes &b)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    const bool ok = f && std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return f && std::fclose(f) == 0 && ok;
}

#endif

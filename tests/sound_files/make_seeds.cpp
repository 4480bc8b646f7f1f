// Writes the fuzzers' seed corpora: a few good WAV files (each format, the
// chunk orders) into WAV_FOLDER and MIDI files (format 0 and 1, SMPTE
// time, running status, SysEx and meta events) into MIDI_FOLDER.
#include "sound_file_bytes.h"

#include <cstdio>

// Builds each seed in memory with the helpers of sound_file_bytes.h and writes it under the folder
// for its kind. The writes form one && chain, so the first failure skips the rest. The exit status
// is 2 for a wrong argument count, 1 for a failed write and 0 otherwise.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds WAV_FOLDER MIDI_FOLDER\n");
        return 2;
    }
    const std::string wav = std::string(argv[1]) + "/", midi = std::string(argv[2]) + "/";
    const bytes frames = {0x00, 0x40, 0x80, 0xFF, 0x12, 0x34, 0x56, 0x78};
    // Each event starts with its delta time. 30h 40h 50h has no status byte and reuses the 90h
    // before it. There is no end of track here, so each use adds one.
    const bytes notes = {0x00, 0xC0, 0x05, 0x00, 0x90, 0x3C, 0x64, 0x30, 0x40, 0x50, 0x30, 0x3C, 0x00,
                         0x00, 0xE0, 0x00, 0x48, 0x00, 0xA0, 0x3C, 0x10, 0x00, 0xD0, 0x20, 0x30, 0xB0,
                         0x07, 0x50, 0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x60, 0x80, 0x40, 0x40};
    // The SMPTE division E728h means 25 frames of 40 ticks: 1 ms a tick.
    const bool ok =
        write_file(wav + "mono8", riff_wave(chunk("fmt ", fmt_pcm(1, 8000, 8)) + chunk("data", frames))) &&
        write_file(wav + "stereo16",
                   riff_wave(chunk("LIST", text("INFOabc")) + chunk("data", frames) +
                             chunk("fmt ", fmt_pcm(2, 44100, 16)))) &&
        write_file(wav + "extensible",
                   riff_wave(chunk("fmt ", fmt_extensible(2, 22050, 16, 16)) + chunk("data", frames))) &&
        write_file(wav + "tone", tone_wav()) && write_file(midi + "song", song_midi()) &&
        write_file(midi + "format0", mthd(0, 1, 96) + mtrk(notes + end_of_track)) &&
        write_file(midi + "smpte",
                   mthd(0, 1, 0xE728) + mtrk(bytes{0x00} + tempo(400000) + notes + end_of_track)) &&
        write_file(midi + "three_tracks",
                   mthd(1, 3, 480) + mtrk(bytes{0x00} + tempo(600000) + end_of_track) +
                       mtrk(notes + end_of_track) + mtrk(notes + end_of_track));
    if (!ok)
        std::perror("make_seeds");
    return ok ? 0 : 1;
}

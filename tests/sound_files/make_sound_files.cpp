// Writes the DOS check's files into the folder it is given: TONE.WAV and
// SONG.MID (sound_file_bytes.h); CUT.WAV, TONE.WAV up to the last byte of
// its frames, and CUT.MID, SONG.MID without its last byte.
#include "sound_file_bytes.h"

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sound_files FOLDER\n");
        return 2;
    }
    const std::string to = std::string(argv[1]) + "/";
    const bytes wav = tone_wav(), midi = song_midi();
    // The chunks after the WAV's data go with its last byte.
    const bytes data = text("data");
    const auto frames = std::search(wav.begin(), wav.end(), data.begin(), data.end()) + 8;
    const bytes cut_wav(wav.begin(), frames + tone_frames().size() - 1);
    const bool ok = write_file(to + "TONE.WAV", wav) && write_file(to + "SONG.MID", midi) &&
        write_file(to + "CUT.WAV", cut_wav) &&
        write_file(to + "CUT.MID", bytes(midi.begin(), midi.end() - 1));
    if (!ok)
        std::perror("make_sound_files");
    return ok ? 0 : 1;
}

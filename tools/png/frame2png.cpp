// frame2png FRAME DAC OUT.png: renders a 64,000-byte frame dump through a
// 768-byte DAC dump.
#include "frame_png.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Loads both dumps whole and checks their lengths before write_frame_png opens the output, so a
// dump of the wrong size leaves an existing picture untouched.
bool read_exactly(const char *path, size_t size, std::vector<uint8_t> &out)
{
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), {});
    // A failed open sets failbit without eofbit and is refused here. The iterators read the buffer
    // directly and leave the stream's state alone, so reaching the end still counts as good.
    if (!in.eof() && !in.good())
        return false;
    return out.size() == size;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: frame2png FRAME.BIN DAC.BIN OUT.png\n");
        return 2;
    }
    std::vector<uint8_t> frame, dac;
    if (!read_exactly(argv[1], frame_bytes, frame)) {
        std::fprintf(stderr, "frame2png: %s is not a %d-byte frame dump\n", argv[1], frame_bytes);
        return 1;
    }
    if (!read_exactly(argv[2], dac_bytes, dac)) {
        std::fprintf(stderr, "frame2png: %s is not a %d-byte DAC dump\n", argv[2], dac_bytes);
        return 1;
    }
    std::string error = write_frame_png(argv[3], frame.data(), dac.data());
    if (!error.empty()) {
        std::fprintf(stderr, "frame2png: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

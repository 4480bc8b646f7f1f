// A mode 13h frame as a PNG picture: 320 x 200 palette indices rendered
// through a DAC's 256 entries of 6-bit components.
#ifndef TOOLS_PNG_FRAME_PNG_H
#define TOOLS_PNG_FRAME_PNG_H

#include <cstdint>
#include <string>

constexpr int frame_width = 320;
constexpr int frame_height = 200;
constexpr int frame_bytes = frame_width * frame_height;
constexpr int dac_bytes = 256 * 3;

// Writes an indexed-colour PNG; the 6-bit components are scaled to 8 bits
// (v * 255 / 63).  Returns an empty string on success, else the reason.
std::string write_frame_png(const std::string &path, const uint8_t *frame, const uint8_t *dac);

#endif

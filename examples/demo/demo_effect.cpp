// The demo's effect, synthesised at start: a square wave falling from
// 1,400 Hz to 200 Hz in a quarter of a second while it fades out, written
// as a PCM WAV file in memory for load_wav_memory (8-bit mono, 11,025 Hz:
// 2,756 bytes of frames).  Integer arithmetic only: no float in a .COM's
// frame of time.
#include "demo_sound.h"

namespace {

const uint32_t rate = 11025;
const uint16_t frames = DEMO_EFFECT_BYTES - 44;
const uint32_t first_hz = 1400, last_hz = 200;
const uint16_t loudest = 110;  // of 127 either side of 128, the silence

uint8_t *put_tag(uint8_t *p, const char (&tag)[5])
{
    for (uint16_t i = 0; i < 4; i++)
        *p++ = uint8_t(tag[i]);
    return p;
}

uint8_t *put_le(uint8_t *p, uint32_t value, uint16_t bytes)
{
    for (uint16_t i = 0; i < bytes; i++, value >>= 8)
        *p++ = uint8_t(value);
    return p;
}

}  // namespace

uint16_t demo_effect_file(uint8_t *out)
{
    uint8_t *p = put_tag(out, "RIFF");
    p = put_le(p, 36 + frames, 4);
    p = put_tag(p, "WAVE");
    p = put_tag(p, "fmt ");
    p = put_le(p, 16, 4);
    p = put_le(p, 1, 2);  // PCM
    p = put_le(p, 1, 2);  // mono
    p = put_le(p, rate, 4);
    p = put_le(p, rate, 4);  // bytes a second
    p = put_le(p, 1, 2);     // bytes a frame
    p = put_le(p, 8, 2);
    p = put_tag(p, "data");
    p = put_le(p, frames, 4);
    // The phase in 1/65536ths of a cycle; its top half decides the sign.
    uint16_t phase = 0;
    for (uint16_t i = 0; i < frames; i++) {
        const uint32_t left = frames - i;
        const uint32_t hz = last_hz + (first_hz - last_hz) * left / frames;
        const uint8_t level = uint8_t(loudest * left / frames);
        *p++ = uint8_t(phase & 0x8000 ? 128 - level : 128 + level);
        phase = uint16_t(phase + hz * 65536 / rate);
    }
    return uint16_t(p - out);
}

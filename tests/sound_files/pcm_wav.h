// The 44-byte header of a PCM WAV (RIFF, a 16-byte fmt chunk, then the
// data chunk's header), for programs that build samples in memory and load
// them as a file is loaded (load_wav_memory): the mixer's check and its
// speed program.  Plain C++ over a byte array, so that a .COM can hold it.
#ifndef TESTS_SOUND_FILES_PCM_WAV_H
#define TESTS_SOUND_FILES_PCM_WAV_H

#include <stdint.h>
#include <string.h>

constexpr uint32_t pcm_wav_header_bytes = 44;

inline void pcm_wav_put16(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void pcm_wav_put32(uint8_t *p, uint32_t v)
{
    pcm_wav_put16(p, v);
    pcm_wav_put16(p + 2, v >> 16);
}

// Writes the header of `frames` frames at wav; returns the data's bytes,
// which go at wav + pcm_wav_header_bytes.
inline uint32_t pcm_wav_header(uint8_t *wav, uint32_t rate, uint16_t bits, uint16_t channels, uint32_t frames)
{
    const uint32_t frame_bytes = uint32_t(channels) * bits / 8, bytes = frames * frame_bytes;
    memcpy(wav, "RIFF....WAVEfmt ", 16);
    pcm_wav_put32(wav + 4, 36 + bytes);
    pcm_wav_put32(wav + 16, 16);
    pcm_wav_put16(wav + 20, 1);
    pcm_wav_put16(wav + 22, channels);
    pcm_wav_put32(wav + 24, rate);
    pcm_wav_put32(wav + 28, rate * frame_bytes);
    pcm_wav_put16(wav + 32, uint16_t(frame_bytes));
    pcm_wav_put16(wav + 34, bits);
    memcpy(wav + 36, "data", 4);
    pcm_wav_put32(wav + 40, bytes);
    return bytes;
}

#endif

// PCM WAV samples: the RIFF chunks walked in any order up to the first
// "fmt " and the first "data" (each padded to an even length), the format
// checked, the whole frames of the data copied into the sample's memory.
// A data chunk that the file cuts short is refused, as the image loaders
// refuse rows cut off: a sound that stops early is a damaged file.
#include "image_bytes.h"
#include "sound_codec.h"

#include <stdlib.h>

namespace gfx {

namespace {

constexpr uint32_t fourcc(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) | uint32_t(uint8_t(name[1])) << 8 | uint32_t(uint8_t(name[2])) << 16 |
        uint32_t(uint8_t(name[3])) << 24;
}

constexpr uint16_t format_pcm = 1, format_extensible = 0xFFFE;
constexpr uint32_t fmt_bytes = 16, extensible_fmt_bytes = 40, extension_bytes = 22;
constexpr uint32_t lowest_rate = 1000, highest_rate = 192000;
// KSDATAFORMAT_SUBTYPE_PCM, 00000001-0000-0010-8000-00AA00389B71, as stored.
constexpr uint8_t pcm_subformat[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
#if PLATFORM_16BIT
constexpr uint32_t largest_sample = 0x10000;  // one DOS block reached by far address
#else
constexpr uint32_t largest_sample = 0x7FFFFFFF;
#endif

// "fmt " fields by offset.
enum : uint8_t {
    at_format = 0,
    at_channels = 2,
    at_rate = 4,
    at_block_align = 12,
    at_bits = 14,
    at_extension_size = 16,
    at_valid_bits = 18,
    at_subformat = 24,
};

struct wav_chunks {
    uint8_t fmt[extensible_fmt_bytes] = {};
    uint32_t fmt_size = 0, data_at = 0, data_size = 0;
    bool have_fmt = false, have_data = false;
};

// The first "fmt " and "data" chunks; false when a chunk before both runs
// past the end of the file or one of them is missing.
bool find_chunks(byte_source &in, wav_chunks &c)
{
    uint8_t h[12];
    if (!in.read(0, h, sizeof h) || get32(h) != fourcc("RIFF") || get32(h + 8) != fourcc("WAVE"))
        return false;
    // The RIFF size is not trusted (streaming writers leave it 0): the
    // chunks run to the end of the file.
    uint32_t at = sizeof h;
    while (!(c.have_fmt && c.have_data) && in.size - at >= 8) {
        uint8_t header[8];
        if (!in.read(at, header, sizeof header))
            return false;
        const uint32_t id = get32(header), length = get32(header + 4), body = at + 8;
        if (length > in.size - body)
            return false;
        if (id == fourcc("fmt ") && !c.have_fmt) {
            c.fmt_size = length < extensible_fmt_bytes ? length : extensible_fmt_bytes;
            if (c.fmt_size < fmt_bytes || !in.read(body, c.fmt, c.fmt_size))
                return false;
            c.have_fmt = true;
        } else if (id == fourcc("data") && !c.have_data) {
            c.data_at = body;
            c.data_size = length;
            c.have_data = true;
        }
        const uint32_t padded = length + (length & 1);
        if (padded > in.size - body)
            break;
        at = body + padded;
    }
    return c.have_fmt && c.have_data;
}

bool is_pcm(const wav_chunks &c)
{
    const uint16_t format = get16(c.fmt + at_format);
    if (format == format_pcm)
        return true;
    if (format != format_extensible || c.fmt_size < extensible_fmt_bytes ||
        get16(c.fmt + at_extension_size) < extension_bytes ||
        get16(c.fmt + at_valid_bits) > get16(c.fmt + at_bits))
        return false;
    for (uint8_t i = 0; i < sizeof pcm_subformat; i++)
        if (c.fmt[at_subformat + i] != pcm_subformat[i])
            return false;
    return true;
}

bool take_memory(sound_sample *s)
{
#if PLATFORM_SURFACES_ON_HEAP
    s->data = static_cast<uint8_t *>(malloc(s->bytes));
    return s->data != nullptr;
#else
    s->far_data = surface_memory_take(s->bytes);
    return s->far_data != 0;
#endif
}

void put_frames(sound_sample *s, uint32_t at, const uint8_t *from, uint32_t count)
{
#if PLATFORM_SURFACES_ON_HEAP
    __builtin_memcpy(s->data + at, from, count);
#else
    select_window();
    window_copy_in(s->far_data + at, from, count);
#endif
}

}  // namespace

sound_sample *decode_wav(byte_source &in)
{
    wav_chunks c;
    if (!find_chunks(in, c) || !is_pcm(c))
        return nullptr;
    const uint16_t channels = get16(c.fmt + at_channels), bits = get16(c.fmt + at_bits);
    const uint32_t rate = get32(c.fmt + at_rate), frame_bytes = uint32_t(channels) * bits / 8;
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate < lowest_rate ||
        rate > highest_rate || get16(c.fmt + at_block_align) != frame_bytes)
        return nullptr;
    // A part of a frame at the end is not a sound.
    const uint32_t frames = c.data_size / frame_bytes;
    if (frames == 0 || frames > largest_sample / frame_bytes)
        return nullptr;

    sound_sample *s = static_cast<sound_sample *>(calloc(1, sizeof(sound_sample)));
    if (!s)
        return nullptr;
    s->rate = rate;
    s->bits = uint8_t(bits);
    s->channels = uint8_t(channels);
    s->frames = frames;
    s->bytes = frames * frame_bytes;
    if (!take_memory(s)) {
        free(s);
        return nullptr;
    }
    uint8_t block[512];
    for (uint32_t done = 0; done < s->bytes;) {
        const uint32_t left = s->bytes - done, count = left < sizeof block ? left : uint32_t(sizeof block);
        if (!in.read(c.data_at + done, block, count)) {
            sound_sample_free(s);
            return nullptr;
        }
        put_frames(s, done, block, count);
        done += count;
    }
    return s;
}

}  // namespace gfx

extern "C" {

sound_sample *load_wav_memory(const void *bytes, uint32_t size)
{
    gfx::memory_bytes in(bytes, size);
    return gfx::decode_wav(in);
}

void sound_sample_free(sound_sample *s)
{
    if (!s)
        return;
#if PLATFORM_SURFACES_ON_HEAP
    free(s->data);
#else
    if (s->far_data)
        surface_memory_give_back(s->far_data);
#endif
    free(s);
}

int sound_sample_read(const sound_sample *s, uint32_t at, void *to, uint32_t count)
{
    if (!s || !to || at > s->bytes || count > s->bytes - at)
        return 0;
#if PLATFORM_SURFACES_ON_HEAP
    __builtin_memcpy(to, s->data + at, count);
#else
    select_window();
    window_copy_out(to, s->far_data + at, count);
#endif
    return 1;
}
}

// mixer_render: the playing voices summed into 32-bit sums, a chunk of
// output frames at a time, then clipped to the card's format.  Each voice
// is read a window of its frames at a time: on the heap where they are, in
// the real-mode build copied out of their DOS block (sound_sample_read),
// so the loop over the frames reads near memory in every build.
//
// A voice's value for an output frame is its nearest-earlier frame (the
// place moves by a 16.16 step), 8-bit samples as (b - 128) * 256, times
// the channel's gain 0..256; an output channel is the sum >> 8, clipped to
// 16 bits.  Mono output takes each voice at its volume, a stereo sample as
// ((left + right) * gain) >> 1.  Stereo output gives each side the volume
// times the pan's gain for it, 256 at the centre and on its own side down
// to 0 at the other: a balance, the centre as loud as the sample.
#include "sound_mixer.h"
#include "sound_mixer_voices.h"

#include <platform/hw.h>

namespace gfx {

namespace {

constexpr uint32_t chunk_frames = 256;
constexpr uint32_t window_bytes = 1024;

int32_t sums[chunk_frames * 2];  // zero between renders
#if !PLATFORM_SURFACES_ON_HEAP
uint8_t window[window_bytes];
#endif

// Where frames [at, at + count) are readable as near memory.
const uint8_t *frames_at(const sound_sample *s, uint32_t at, uint32_t count, uint32_t frame_bytes)
{
#if PLATFORM_SURFACES_ON_HEAP
    (void)count;
    return s->data + at * frame_bytes;
#else
    sound_sample_read(s, at * frame_bytes, window, count * frame_bytes);
    return window;
#endif
}

int32_t s16(const uint8_t *p)
{
    int16_t v;
    __builtin_memcpy(&v, p, 2);
    return v;
}

// One sample channel's value: 8-bit centred on 0 (the gain carries the
// 256), 16-bit as it is.
struct u8_reader {
    static constexpr uint32_t width = 1;
    static int32_t at(const uint8_t *p) { return int32_t(*p) - 128; }
};
struct s16_reader {
    static constexpr uint32_t width = 2;
    static int32_t at(const uint8_t *p) { return s16(p); }
};

struct gains {
    int32_t left, right;  // stereo output; mono output uses left
};

// The next output frame's place: a whole step (a sample at the output
// rate, the common case) walks the frames and saves a shift a frame.
template <bool whole>
inline void advance(const uint8_t *&from, uint32_t &place, uint32_t step, uint32_t frame_bytes)
{
    if (whole)
        from += frame_bytes;
    else
        place += step;
}

// Adds `count` output frames of a voice to `sum`, from `from` at 16.16
// `place` on by `step`.  The loops the whole cost is in: one read, one or
// two multiplies and adds a frame.
// `stride` 2: one side of stereo output (a voice panned hard to it).
template <typename R, uint32_t channels, bool whole, uint32_t stride = 1>
__attribute__((noinline)) void add_mono(const uint8_t *from, uint32_t place, uint32_t step, int32_t *sum,
                                        uint32_t count, int32_t gain)
{
#pragma GCC unroll 4
    for (int32_t *end = sum + stride * count; sum != end; sum += stride) {
        const uint8_t *p = whole ? from : from + (place >> 16) * (R::width * channels);
        advance<whole>(from, place, step, R::width * channels);
        if (channels == 1)
            *sum += R::at(p) * gain;
        else if (R::width == 1)
            *sum += (R::at(p) + R::at(p + 1)) * gain;  // the gain halved already
        else
            *sum += ((R::at(p) + R::at(p + 2)) * gain) >> 1;
    }
}

template <typename R, uint32_t channels, bool whole>
__attribute__((noinline)) void add_stereo(const uint8_t *from, uint32_t place, uint32_t step, int32_t *sum,
                                          uint32_t count, gains g)
{
#pragma GCC unroll 2
    for (int32_t *end = sum + 2 * count; sum != end; sum += 2) {
        const uint8_t *p = whole ? from : from + (place >> 16) * (R::width * channels);
        advance<whole>(from, place, step, R::width * channels);
        if (channels == 1) {
            const int32_t v = R::at(p);
            sum[0] += v * g.left;
            sum[1] += v * g.right;
        } else {
            sum[0] += R::at(p) * g.left;
            sum[1] += R::at(p + R::width) * g.right;
        }
    }
}

// The same for a centred mono sample: one multiply a frame.
template <typename R, bool whole>
__attribute__((noinline)) void add_centred(const uint8_t *from, uint32_t place, uint32_t step, int32_t *sum,
                                           uint32_t count, int32_t gain)
{
#pragma GCC unroll 2
    for (int32_t *end = sum + 2 * count; sum != end; sum += 2) {
        const int32_t v = R::at(whole ? from : from + (place >> 16) * R::width) * gain;
        advance<whole>(from, place, step, R::width);
        sum[0] += v;
        sum[1] += v;
    }
}

template <typename R, uint32_t channels, bool whole>
void add_kind(const uint8_t *from, uint32_t place, uint32_t step, int32_t *sum, uint32_t count, bool stereo,
              gains g)
{
    if (!stereo)
        add_mono<R, channels, whole>(from, place, step, sum, count, g.left);
    else if (!g.left && !g.right)
        return;  // silent, moved on all the same
    else if (channels == 1 && (!g.left || !g.right))
        add_mono<R, 1, whole, 2>(from, place, step, g.left ? sum : sum + 1, count, g.left ? g.left : g.right);
    else if (channels == 1 && g.left == g.right)
        add_centred<R, whole>(from, place, step, sum, count, g.left);
    else
        add_stereo<R, channels, whole>(from, place, step, sum, count, g);
}

template <typename R, uint32_t channels>
void add(const uint8_t *from, uint32_t place, uint32_t step, int32_t *sum, uint32_t count, bool stereo,
         gains g)
{
    if (step == 0x10000)  // place < 1: frame i is i frames on
        add_kind<R, channels, true>(from, place, step, sum, count, stereo, g);
    else
        add_kind<R, channels, false>(from, place, step, sum, count, stereo, g);
}

gains gains_of(const mixer_voice &v, bool stereo)
{
    const int32_t volume = v.volume, pan = v.pan;
    gains g;
    if (stereo) {
        const int32_t left = pan <= SOUND_PAN_CENTRE ? 256 : 2 * (SOUND_PAN_RIGHT - pan);
        const int32_t right = pan >= SOUND_PAN_CENTRE ? 256 : 2 * pan;
        g = {(volume * left) >> 8, (volume * right) >> 8};
    } else {
        g = {volume, volume};
    }
    if (v.sample->bits == 8) {  // (b - 128) * 256, halved for a stereo sample on mono
        const int shift = !stereo && v.sample->channels == 2 ? 7 : 8;
        g.left <<= shift;
        g.right <<= shift;
    }
    return g;
}

// Adds `count` output frames of voice v to sum (2 a frame when stereo) and
// moves it on; frees it when its sample ends, unless it loops.
void add_voice(mixer_voice &v, int32_t *sum, uint32_t count, bool stereo)
{
    const sound_sample *s = v.sample;
    const uint32_t frame_bytes = uint32_t(s->channels) * s->bits / 8;
    const uint32_t window_frames = window_bytes / frame_bytes;
    const gains g = gains_of(v, stereo);
    while (count) {
        // The output frames whose sample frames are all in the next window.
        uint32_t left_in_sample = s->frames - v.at;
        const uint32_t have = left_in_sample < window_frames ? left_in_sample : window_frames;
        uint32_t n = ((have << 16) - v.fraction + v.step - 1) / v.step;
        if (n > count)
            n = count;
        const uint32_t need = ((v.fraction + (n - 1) * v.step) >> 16) + 1;
        const uint8_t *from = frames_at(s, v.at, need, frame_bytes);
        if (s->bits == 8)
            s->channels == 1 ? add<u8_reader, 1>(from, v.fraction, v.step, sum, n, stereo, g)
                             : add<u8_reader, 2>(from, v.fraction, v.step, sum, n, stereo, g);
        else
            s->channels == 1 ? add<s16_reader, 1>(from, v.fraction, v.step, sum, n, stereo, g)
                             : add<s16_reader, 2>(from, v.fraction, v.step, sum, n, stereo, g);
        const uint32_t place = v.fraction + n * v.step;
        v.at += place >> 16;
        v.fraction = place & 0xFFFF;
        sum += stereo ? 2 * n : n;
        count -= n;
        if (v.at >= s->frames) {
            if (!v.loop) {
                v.sample = nullptr;
                return;
            }
            v.at %= s->frames;
        }
    }
}

// The sum as a 16-bit value, clipped; and the sum cleared for the next
// chunk, which saves clearing it apart.
int32_t take(int32_t &sum)
{
    int32_t v = sum >> 8;
    sum = 0;
    if (uint32_t(v + 32768) > 0xFFFF)
        v = v < 0 ? -32768 : 32767;
    return v;
}

}  // namespace

void mixer_render(void *out, uint32_t frames, mixer_format format)
{
    const bool stereo = format == MIXER_S16_STEREO;
    uint8_t *to = static_cast<uint8_t *>(out);
    while (frames) {
        const uint32_t n = frames < chunk_frames ? frames : chunk_frames;
        const uint32_t values = stereo ? 2 * n : n;
        for (mixer_voice &v : mixer_voices)
            if (v.sample)
                add_voice(v, sums, n, stereo);
        if (stereo) {
            for (uint32_t i = 0; i < values; i++, to += 2) {
                const int16_t v = static_cast<int16_t>(take(sums[i]));
                __builtin_memcpy(to, &v, 2);  // little-endian, as the card takes it
            }
        } else {
            for (uint32_t i = 0; i < values; i++)
                *to++ = static_cast<uint8_t>((take(sums[i]) >> 8) + 128);
        }
        frames -= n;
    }
}

}  // namespace gfx

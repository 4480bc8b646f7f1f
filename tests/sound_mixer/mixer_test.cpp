// The mixer (sound.h's voices, sound_mixer.h's render) against a model
// written plainly here: every output frame computed on its own from the
// sample frame under it, in 64-bit arithmetic, for a table of samples,
// voices, rates, formats and block sizes.
#include <gfx/sound.h>
#include <gfx/sound_files.h>
#include <gfx/sound_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace gfx;

namespace {

struct sample_spec {
    uint32_t rate;
    uint8_t bits, channels;
    uint32_t frames;
};

// s.data points into bytes, so a copy of this struct would still point into the original's buffer.
// make_sample hands it out by unique_ptr, which also keeps &s at one address while the list of
// owners grows.
struct owned_sample {
    sound_sample s{};
    std::vector<uint8_t> bytes;
};

// Frames of random values over the whole range, so that a few voices clip.
std::unique_ptr<owned_sample> make_sample(const sample_spec &spec, uint32_t seed)
{
    auto o = std::make_unique<owned_sample>();
    o->s.rate = spec.rate;
    o->s.bits = spec.bits;
    o->s.channels = spec.channels;
    o->s.frames = spec.frames;
    // The size in bytes, multiplied out before the division by 8: 3000 frames of 16-bit stereo are
    // 3000 * 2 * 16 / 8 = 12000.
    o->s.bytes = spec.frames * spec.channels * spec.bits / 8;
    o->bytes.resize(o->s.bytes);
    // The standard fixes this generator's series, so a seed gives the same sample with every
    // library; each byte takes the low 8 bits of one draw.
    std::mt19937 random(seed);
    for (uint8_t &b : o->bytes)
        b = uint8_t(random());
    // Taken after the resize, which may move the buffer.
    o->s.data = o->bytes.data();
    return o;
}

// A channel of frame i in 16-bit scale.
int64_t value(const sound_sample &s, uint32_t frame, int channel)
{
    // The product comes before the division by 8: channel 1 of frame 3 in 16-bit stereo is at (3 *
    // 2 + 1) * 16 / 8 = byte 14.
    const uint8_t *p = s.data + (frame * s.channels + channel) * s.bits / 8;
    // 8-bit samples are unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives 32512.
    if (s.bits == 8)
        return (int64_t(p[0]) - 128) * 256;
    // Low byte first; the cast to int16_t brings the sign back, so FF 80 reads as 0x80FF, which is
    // -32513.
    return int16_t(uint16_t(p[0] | p[1] << 8));
}

// Rounds towards minus infinity where C++'s own division rounds towards zero: -1 / 256 is -1 here,
// not 0. The sums in this test are far below 2^53, so the doubles hold them exactly.
int64_t floor_div(int64_t a, int64_t b) { return int64_t(std::floor(double(a) / double(b))); }

int64_t clip16(int64_t v) { return std::clamp<int64_t>(v, -32768, 32767); }

// A voice: which sample, how, and from output frame `change_at` on the
// second volume and pan; silent from `stop_at` on.
struct voice_spec {
    int sample;
    int volume, pan;
    bool loop;
    // The default lies beyond the end of every case, so the change never comes and volume2 and
    // pan2 go unused. A frame given here or in stop_at must be 1 or more: mixed() acts on it only
    // after rendering up to it.
    uint32_t change_at = UINT32_MAX;
    int volume2 = 0, pan2 = 0;
    uint32_t stop_at = UINT32_MAX;
};

// Keeps no state from one output frame to the next: each position is worked out from i alone, so
// block sizes cannot affect the result. mixed() must match it byte for byte, rounding included.
std::vector<uint8_t> model(const std::vector<const sound_sample *> &samples,
                           const std::vector<voice_spec> &voices, uint32_t rate, mixer_format format,
                           uint32_t frames)
{
    std::vector<uint8_t> out;
    for (uint32_t i = 0; i < frames; i++) {
        int64_t left = 0, right = 0, mono = 0;
        for (const voice_spec &v : voices) {
            if (i >= v.stop_at)
                continue;
            const sound_sample &s = *samples[v.sample];
            // The step through the sample in 16.16 fixed point, rounded down. From 8000 to 44100
            // it is 11888, so output frame 4999 falls on sample frame 906, which a loop of 777
            // frames wraps to 129.
            const uint64_t step = (uint64_t(s.rate) << 16) / rate;
            uint64_t frame = (uint64_t(i) * step) >> 16;
            if (frame >= s.frames) {
                if (!v.loop)
                    continue;
                frame %= s.frames;
            }
            const int64_t l = value(s, uint32_t(frame), 0);
            // For a mono sample channels - 1 is 0, so the right side repeats the left.
            const int64_t r = value(s, uint32_t(frame), s.channels - 1);
            const int64_t volume = std::clamp(i >= v.change_at ? v.volume2 : v.volume, 0, 256);
            const int64_t pan = std::clamp(i >= v.change_at ? v.pan2 : v.pan, 0, 256);
            // Each side stays at full gain up to the centre and falls to 0 at the far end. Volume
            // 200 at pan 64 gives 200 on the left and 200 * 128 / 256 = 100 on the right; pan 128
            // gives the whole volume on both.
            const int64_t left_gain = volume * std::min<int64_t>(256, 2 * (256 - pan)) / 256;
            const int64_t right_gain = volume * std::min<int64_t>(256, 2 * pan) / 256;
            left += l * left_gain;
            right += r * right_gain;
            // Mono output ignores the pan. A stereo sample's sides are averaged after the volume
            // is applied, rounding down once.
            mono += s.channels == 1 ? l * volume : floor_div((l + r) * volume, 2);
        }
        if (format == MIXER_S16_STEREO) {
            for (int64_t side : {left, right}) {
                // Scaled and clipped once, after all voices are summed: clipping each voice first
                // would give another result when loud voices of opposite sign cancel.
                const uint16_t v = uint16_t(int16_t(clip16(floor_div(side, 256))));
                out.push_back(uint8_t(v));
                out.push_back(uint8_t(v >> 8));
            }
        } else {
            // The high byte of the clipped 16-bit value, moved to unsigned: 32767 gives 255, -1
            // gives 127 and -32768 gives 0.
            out.push_back(uint8_t(floor_div(clip16(floor_div(mono, 256)), 256) + 128));
        }
    }
    return out;
}

// The mixer's output for the same, rendered in blocks of the sizes given
// (the last repeated), with each voice's change and stop made between
// blocks at its frame.
std::vector<uint8_t> mixed(const std::vector<const sound_sample *> &samples,
                           const std::vector<voice_spec> &voices, uint32_t rate, mixer_format format,
                           uint32_t frames, std::vector<uint32_t> blocks)
{
    // Ends the looping voices an earlier case left, which would otherwise sound in this one and
    // take up voices.
    mixer_reset();
    mixer_set_rate(rate);
    std::vector<int> numbers;
    for (const voice_spec &v : voices) {
        numbers.push_back(sound_play(samples[v.sample], v.volume, v.pan, v.loop));
        EXPECT_NE(numbers.back(), SOUND_NO_VOICE);
    }
    const uint32_t frame_bytes = format == MIXER_S16_STEREO ? 4 : 1;
    std::vector<uint8_t> out(frames * frame_bytes);
    uint32_t done = 0;
    size_t block = 0;
    while (done < frames) {
        // The index stops at the last entry, so {512} renders 1500 frames as 512, 512 and 476. The
        // list must not be empty.
        uint32_t n = std::min(blocks[std::min(block++, blocks.size() - 1)], frames - done);
        // Shortens the block to end at the nearest change or stop inside it. With blocks of 256
        // and events at 1, 100 and 300, the first three blocks are 1, 99 and 200 frames. An event
        // right at the block's end needs no cut.
        for (const voice_spec &v : voices)
            for (uint32_t at : {v.change_at, v.stop_at})
                if (at > done && at < done + n)
                    n = at - done;
        mixer_render(out.data() + done * frame_bytes, n, format);
        done += n;
        // Done after the render, so frame change_at is the first with the new volume and pan, and
        // frame stop_at the first without the voice, as in the model.
        for (size_t k = 0; k < voices.size(); k++) {
            if (voices[k].change_at == done) {
                voice_set_volume(numbers[k], voices[k].volume2);
                voice_set_pan(numbers[k], voices[k].pan2);
            }
            if (voices[k].stop_at == done)
                voice_stop(numbers[k]);
        }
    }
    return out;
}

struct mix_case {
    const char *name;
    std::vector<sample_spec> samples;
    std::vector<voice_spec> voices;
    uint32_t rate;
    uint32_t frames;
    std::vector<uint32_t> blocks;
};

// Voices are sample, volume, pan, loop, change_at, volume2, pan2, stop_at. {0, 256, 128, true,
// 100, 64, 240, 700} loops sample 0, goes to volume 64 and pan 240 at frame 100 and stops at 700;
// the voice ending in UINT32_MAX, 0, 0, 1 sounds for frame 0 alone.
const std::vector<mix_case> mix_cases = {
    {"u8_mono_at_the_output_rate_ends_mid_block",
     {{22050, 8, 1, 1000}},
     {{0, 256, 128, false}},
     22050,
     1500,
     {512}},
    {"s16_stereo_halved_hard_left", {{44100, 16, 2, 3000}}, {{0, 256, 0, false}}, 22050, 1600, {315}},
    {"u8_stereo_doubled_right_at_volume_100",
     {{11025, 8, 2, 700}},
     {{0, 100, 256, false}},
     22050,
     1500,
     {1500}},
    {"s16_mono_8000_to_44100_looping_pan_64",
     {{8000, 16, 1, 777}},
     {{0, 200, 64, true}},
     44100,
     5000,
     {7, 300, 1, 4692}},
    {"s16_stereo_across_many_windows", {{48000, 16, 2, 6000}}, {{0, 256, 200, false}}, 8000, 1100, {1000}},
    {"a_3_frame_loop_at_an_odd_rate", {{30001, 8, 1, 3}}, {{0, 256, 128, true}}, 22050, 2000, {333}},
    {"out_of_range_volumes_and_pans_clamped",
     {{22050, 16, 1, 500}, {22050, 8, 2, 500}},
     {{0, 300, -10, false}, {1, -5, 999, false}, {0, 128, 999, true}},
     22050,
     600,
     {100}},
    {"eight_voices_of_every_kind_clip",
     {{22050, 8, 1, 400}, {11025, 16, 1, 300}, {44100, 8, 2, 2000}, {16000, 16, 2, 900}},
     {{0, 256, 128, true},
      {1, 256, 0, true},
      {2, 256, 256, true},
      {3, 256, 90, true},
      {0, 180, 30, false},
      {1, 256, 128, true},
      {2, 60, 128, false},
      {3, 256, 128, true}},
     22050,
     3000,
     {315}},
    {"volume_pan_and_stop_changed_mid_stream",
     {{22050, 16, 1, 4000}, {11025, 8, 2, 4000}},
     {{0, 256, 128, true, 100, 64, 240, 700},
      {1, 200, 50, false, 333, 256, 128},
      {0, 90, 200, false, UINT32_MAX, 0, 0, 1},
      {0, 0, 128, true, 300, 200, 0}},
     22050,
     1200,
     {256}},
    {"sixteen_voices",
     {{22050, 16, 1, 1000}},
     std::vector<voice_spec>(16, {0, 256, 128, true}),
     44100,
     900,
     {900}},
};

TEST(sound_mixer, renders_what_the_model_computes)
{
    for (const mix_case &c : mix_cases) {
        std::vector<std::unique_ptr<owned_sample>> owned;
        std::vector<const sound_sample *> samples;
        for (size_t i = 0; i < c.samples.size(); i++) {
            owned.push_back(make_sample(c.samples[i], uint32_t(i + 1)));
            samples.push_back(&owned.back()->s);
        }
        for (mixer_format format : {MIXER_U8_MONO, MIXER_S16_STEREO}) {
            SCOPED_TRACE(std::string(c.name) + (format == MIXER_U8_MONO ? " u8 mono" : " s16 stereo"));
            const std::vector<uint8_t> want = model(samples, c.voices, c.rate, format, c.frames);
            const std::vector<uint8_t> got = mixed(samples, c.voices, c.rate, format, c.frames, c.blocks);
            ASSERT_EQ(got.size(), want.size());
            size_t first = 0;
            // Looks for the first difference so that a failure names one offset instead of
            // printing both buffers; in stereo, the offset divided by 4 is the frame.
            while (first < got.size() && got[first] == want[first])
                first++;
            EXPECT_EQ(first, got.size()) << "first differing byte " << first;
        }
    }
    // The last case's looping voices outlive its samples, which are freed by now.
    mixer_reset();
}

TEST(sound_mixer, clips_rather_than_wrapping)
{
    // Two voices at the top of the range: 2 x 32767 clips at 32767 (and
    // 2 x -32768 at -32768), not wrapping to the other sign.
    for (uint16_t top : {uint16_t(0x7FFF), uint16_t(0x8000)}) {
        owned_sample o;
        o.bytes = {uint8_t(top), uint8_t(top >> 8)};
        // A single looped frame, so every output frame has the same value and the second render
        // can go on from the first.
        o.s = {22050, 16, 1, 1, 2, o.bytes.data(), 0};
        mixer_reset();
        sound_play(&o.s, 256, 128, 1);
        sound_play(&o.s, 256, 128, 1);
        uint8_t stereo[8], mono[2];
        mixer_render(stereo, 2, MIXER_S16_STEREO);
        mixer_render(mono, 2, MIXER_U8_MONO);
        const int16_t left = int16_t(stereo[0] | stereo[1] << 8);
        EXPECT_EQ(left, top == 0x7FFF ? 32767 : -32768);
        // The sum 65534 clips to 32767, whose high byte 127 plus 128 is 255; the negative sum
        // clips to -32768 and gives 0.
        EXPECT_EQ(mono[1], top == 0x7FFF ? 255 : 0);
    }
    mixer_reset();
}

TEST(sound_mixer, renders_silence_with_no_voice)
{
    mixer_reset();
    // Filled with 1, which is silence in neither format, so a render that left the buffer alone
    // would fail.
    std::vector<uint8_t> mono(600, 1), stereo(2400, 1);
    mixer_render(mono.data(), 600, MIXER_U8_MONO);
    mixer_render(stereo.data(), 600, MIXER_S16_STEREO);
    EXPECT_EQ(std::count(mono.begin(), mono.end(), 128), 600);
    EXPECT_EQ(std::count(stereo.begin(), stereo.end(), 0), 2400);
}

TEST(sound_voices, sixteen_play_then_none_until_one_is_free)
{
    auto s = make_sample({22050, 8, 1, 10}, 1);
    mixer_reset();
    std::vector<int> numbers;
    for (int i = 0; i < SOUND_VOICES; i++)
        numbers.push_back(sound_play(&s->s, 256, 128, 1));
    for (int n : numbers) {
        EXPECT_GE(n, 0);
        EXPECT_TRUE(voice_playing(n));
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), n), 1);
    }
    // With all voices taken a new sound is refused; none of those playing is cut off for it.
    EXPECT_EQ(sound_play(&s->s, 256, 128, 0), SOUND_NO_VOICE);
    voice_stop(numbers[5]);
    EXPECT_FALSE(voice_playing(numbers[5]));
    const int again = sound_play(&s->s, 256, 128, 0);
    ASSERT_NE(again, SOUND_NO_VOICE);
    EXPECT_NE(again, numbers[5]);
    // The stopped voice's number names nothing: it stops and changes
    // nothing of the sound now on its slot.
    voice_stop(numbers[5]);
    voice_set_volume(numbers[5], 0);
    EXPECT_TRUE(voice_playing(again));
    mixer_reset();
}

TEST(sound_voices, a_sample_that_ends_frees_its_voice)
{
    auto s = make_sample({22050, 16, 2, 10}, 1);
    mixer_reset();
    // The looped voice is the control: it runs over the same 10 frames and must outlast them.
    const int once = sound_play(&s->s, 256, 128, 0), looped = sound_play(&s->s, 256, 128, 1);
    uint8_t out[4 * 20];
    mixer_render(out, 9, MIXER_S16_STEREO);
    EXPECT_TRUE(voice_playing(once));
    mixer_render(out, 1, MIXER_S16_STEREO);  // its last frame: free at once
    EXPECT_FALSE(voice_playing(once));
    EXPECT_TRUE(voice_playing(looped));
    mixer_reset();
    EXPECT_FALSE(voice_playing(looped));
}

TEST(sound_voices, refuse_what_cannot_play)
{
    auto good = make_sample({22050, 8, 1, 10}, 1);
    // Each copy differs from the good sample in one field, so a refusal can only come from that
    // field. The copies share good's data, which has to outlive them.
    const auto changed = [&](auto change) {
        sound_sample s = good->s;
        change(s);
        return s;
    };
    const sound_sample bad[] = {
        changed([](sound_sample &s) { s.frames = 0; }),    changed([](sound_sample &s) { s.bits = 12; }),
        changed([](sound_sample &s) { s.channels = 3; }),  changed([](sound_sample &s) { s.rate = 0; }),
        changed([](sound_sample &s) { s.rate = 400000; }), changed([](sound_sample &s) { s.data = nullptr; }),
    };
    // Frees the voices, so that a refusal below is due to the sample and not to a lack of voices.
    mixer_reset();
    EXPECT_EQ(sound_play(nullptr, 256, 128, 0), SOUND_NO_VOICE);
    for (const sound_sample &s : bad)
        EXPECT_EQ(sound_play(&s, 256, 128, 0), SOUND_NO_VOICE);
    for (int n : {-1, 0, 1, 15, 1 << 20}) {  // numbers never given: nothing happens
        voice_stop(n);
        voice_set_pan(n, 0);
        EXPECT_FALSE(voice_playing(n));
    }
    // A rate outside the mixer's range is brought to the nearer limit, not refused.
    mixer_set_rate(100);
    EXPECT_EQ(mixer_rate(), mixer_lowest_rate);
    mixer_set_rate(100000);
    EXPECT_EQ(mixer_rate(), mixer_highest_rate);
    mixer_reset();
}

}  // namespace

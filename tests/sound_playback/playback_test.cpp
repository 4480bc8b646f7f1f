// Digital audio in the background on the simulated PC: the DMA buffer
// against the 64 KB pages, what each card plays against the mixer's own
// output for the same voices, the IRQ's handshakes, an underrun counted,
// the background tick from the card and from the timer, irq_hook.h's
// masks, and what sound_shutdown and an end without it leave behind.
#include <gfx/sound.h>
#include <gfx/sound_background.h>
#include <gfx/sound_files.h>
#include <gfx/sound_mixer.h>
#include <gfx/sound_playback.h>
#include <platform/dma_buffer.h>
#include <platform/irq_hook.h>
#include <platform/pc.h>
#include <sim/sim.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

constexpr uint32_t clocks_a_ms = PIT_INPUT_HZ / 1000;
constexpr uint8_t card_irq = 7;

// A saw of `frames` 16-bit mono frames at 11,025 Hz: resampled at every
// output rate, and loud enough that two of them clip.
struct saw {
    std::vector<uint8_t> bytes;
    sound_sample s{};
    explicit saw(uint32_t frames, uint32_t rate = 11025, int step = 700)
    {
        for (uint32_t i = 0; i < frames; i++) {
            const uint16_t v = uint16_t(int16_t(-30000 + int(i) * step % 60000));
            bytes.push_back(uint8_t(v));
            bytes.push_back(uint8_t(v >> 8));
        }
        s = sound_sample{rate, 16, 1, frames, uint32_t(bytes.size()), bytes.data(), 0};
    }
};

// The machine's time moving a millisecond at a time, the program touching
// a port after each, where its IRQs come in.
void run_for_ms(uint32_t ms)
{
    for (uint32_t i = 0; i < ms; i++) {
        sim::advance_timer(clocks_a_ms);
        port_in8(0x80);
    }
}

class playback : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::reset();
        sim::drive_timer();
        sim::set_blaster("A220 I7 D1 H5 T6");
        sim::set_sound(sim::sound_card_settings(sim::sound_card::sb16));
        sound_shutdown();
        gfx::mixer_reset();
    }
    void TearDown() override
    {
        sound_shutdown();
        gfx::sound_background_set(nullptr);
        sim::set_blaster(nullptr);
    }
};

// ---- the DMA buffer --------------------------------------------------------

TEST(dma_buffer_place, keeps_the_buffer_inside_one_64_kb_page)
{
    struct {
        uint32_t linear, bytes, placed;
    } cases[] = {
        {0x20000, 0x1000, 0x20000},  // at a page's start
        {0x2F000, 0x1000, 0x2F000},  // ends exactly at the page's end
        {0x2F010, 0x1000, 0x30000},  // would cross: the next page
        {0x1FFF0, 0x8000, 0x20000},  // the most, 16 bytes short of the end
        {0x9F000, 0x0800, 0x9F000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(dma_buffer_place(c.linear, c.bytes), c.placed) << std::hex << c.linear << " " << c.bytes;
        const uint32_t at = dma_buffer_place(c.linear, c.bytes);
        EXPECT_EQ(at >> 16, (at + c.bytes - 1) >> 16);
        EXPECT_LE(at + c.bytes, c.linear + 2 * c.bytes);
    }
}

TEST_F(playback, programs_a_dma_buffer_that_crosses_no_page_where_the_block_would)
{
    sim::set_dma_area(0x2FF00);  // the block straddles 30000h
    saw tone(4000);
    ASSERT_EQ(sound_init(), SOUND_SB16);
    ASSERT_GE(sound_play(&tone.s, SOUND_VOLUME_FULL, SOUND_PAN_CENTRE, 1), 0);
    const sim::dma_channel_state c = sim::dma_channel(5);
    const uint32_t linear = uint32_t(c.page) << 16 | uint32_t(c.base_address) << 1;
    const uint32_t bytes = (uint32_t(c.base_count) + 1) * 2;
    EXPECT_EQ(linear, 0x30000u);
    EXPECT_EQ(linear >> 16, (linear + bytes - 1) >> 16);
    EXPECT_FALSE(c.masked);
    EXPECT_EQ(c.mode & (DMA_MODE_AUTO_INIT | DMA_MODE_TRANSFER_BITS), DMA_MODE_AUTO_INIT | DMA_MODE_READ);
    EXPECT_EQ(sim::dma_channel(1).masked, true);  // the 8-bit one left alone
}

// ---- what each card plays --------------------------------------------------

struct card_case {
    const char *name;
    sim::sound_card card;
    const char *blaster;
    uint8_t high_dma;  // the card's jumper
    uint32_t asked, rate;
    bool stereo16;
};

void PrintTo(const card_case &c, std::ostream *os) { *os << c.name; }

class cards : public playback, public ::testing::WithParamInterface<card_case> { };

// `frames` of the mixer's output in the card's format, as 16-bit values
// (an 8-bit byte as (b - 128) * 256, as the DSP outputs it).
void render(std::vector<int16_t> &out, uint32_t frames, bool stereo16)
{
    if (stereo16) {
        std::vector<int16_t> block(frames * 2);
        gfx::mixer_render(block.data(), frames, gfx::MIXER_S16_STEREO);
        out.insert(out.end(), block.begin(), block.end());
    } else {
        std::vector<uint8_t> block(frames);
        gfx::mixer_render(block.data(), frames, gfx::MIXER_U8_MONO);
        for (uint8_t v : block)
            out.push_back(int16_t((int(v) - 128) * 256));
    }
}

// The mixer run alone for the same voices at the same rate: the first
// sound_play starts the card, which mixes both halves with the first voice
// alone; the second voice comes in from the third half.
std::vector<int16_t> mixed_alone(const sound_sample &a, const sound_sample &b, uint32_t rate, bool stereo16,
                                 uint32_t half_frames, uint32_t frames)
{
    gfx::mixer_reset();
    gfx::mixer_set_rate(rate);
    std::vector<int16_t> out;
    sound_play(&a, 200, SOUND_PAN_LEFT + 64, 1);
    render(out, 2 * half_frames, stereo16);
    sound_play(&b, SOUND_VOLUME_FULL, SOUND_PAN_CENTRE, 0);
    render(out, frames - 2 * half_frames, stereo16);
    gfx::mixer_reset();
    return out;
}

TEST_P(cards, play_in_the_background_what_the_mixer_makes_of_the_voices)
{
    const card_case &c = GetParam();
    sim::sound_settings settings = sim::sound_card_settings(c.card);
    settings.high_dma = c.high_dma;
    sim::set_sound(settings);
    sim::set_blaster(c.blaster);
    saw looped(3000), once(2500, 22050, 1300);
    const uint32_t frames = c.rate * 3 / 10;  // 300 ms: 15 halves

    sound_init();
    EXPECT_EQ(sound_set_rate(c.asked), c.rate);
    sound_play(&looped.s, 200, SOUND_PAN_LEFT + 64, 1);
    sound_play(&once.s, SOUND_VOLUME_FULL, SOUND_PAN_CENTRE, 0);
    EXPECT_EQ(sound_rate(), c.rate);
    EXPECT_TRUE(sim::irq_hooked(card_irq));
    EXPECT_EQ(sim::pic_mask(0) >> card_irq & 1, 0) << "the card's line unmasked";
    run_for_ms(320);
    const uint32_t half_frames = gfx::playback_half_frames();
    const sim::played_sound p = sim::sound_played();
    const uint32_t irqs = sim::irqs_delivered(card_irq);
    const bool left_requested = sim::irq_requested(card_irq), left_in_service = sim::irq_in_service(card_irq);
    sound_shutdown();
    const std::vector<int16_t> expected =
        mixed_alone(looped.s, once.s, c.rate, c.stereo16, half_frames, frames);

    EXPECT_EQ(p.rate, c.rate);
    EXPECT_EQ(p.channels, c.stereo16 ? 2 : 1);
    ASSERT_GE(p.samples.size(), expected.size());
    const std::vector<int16_t> played(p.samples.begin(), p.samples.begin() + long(expected.size()));
    EXPECT_EQ(played, expected);
    EXPECT_EQ(sound_underruns(), 0u);
    // One IRQ a half, each acknowledged at the DSP and the PIC.
    const uint32_t halves = uint32_t(p.samples.size() / (c.stereo16 ? 2 : 1)) / half_frames;
    EXPECT_NEAR(double(irqs), double(halves), 1.0);
    EXPECT_FALSE(left_requested);
    EXPECT_FALSE(left_in_service);
}

INSTANTIATE_TEST_SUITE_P(
    sim, cards,
    ::testing::Values(
        card_case{"sb16_16_bit_stereo", sim::sound_card::sb16, "A220 I7 D1 H5 T6", 5, 22050, 22050, true},
        card_case{"sb16_at_44100", sim::sound_card::sb16, "A220 I7 D1 H5 T6", 5, 44100, 44100, true},
        card_case{"sb16_with_no_high_channel_8_bit_mono", sim::sound_card::sb16, "A220 I7 D1 T6", 1, 11025,
                  11025, false},
        card_case{"sb20_by_time_constant", sim::sound_card::sb20, "A220 I7 D1 T3", 5, 22050, 22222, false},
        card_case{"sb20_high_speed", sim::sound_card::sb20, "A220 I7 D1 T3", 5, 44100, 43478, false},
        card_case{"sbpro_mono_at_8000", sim::sound_card::sb_pro, "A220 I7 D1 T4", 5, 8000, 8000, false}),
    [](const ::testing::TestParamInfo<card_case> &i) { return std::string(i.param.name); });

// Just after an IRQ, interrupts off for `halves`: the next IRQ comes that
// much less one half late.
void hold_off_after_an_irq(double halves)
{
    const uint32_t seen = sim::irqs_delivered(card_irq);
    for (int ms = 0; ms < 100 && sim::irqs_delivered(card_irq) == seen; ms++)
        run_for_ms(1);
    ASSERT_GT(sim::irqs_delivered(card_irq), seen);
    const double half_clocks = double(gfx::playback_half_frames()) * PIT_INPUT_HZ / 22050;
    const uint32_t state = irq_disable();
    sim::advance_timer(uint64_t(half_clocks * halves));
    port_in8(0x80);
    irq_restore(state);
}

TEST_F(playback, counts_a_half_mixed_too_late_and_catches_up)
{
    saw tone(3000);
    sound_init();
    sound_play(&tone.s, SOUND_VOLUME_FULL, SOUND_PAN_CENTRE, 1);
    run_for_ms(100);
    EXPECT_EQ(sound_underruns(), 0u);
    // 1.5 halves late: the DMA has played on into the half the IRQ was to
    // mix, which played again as it was.
    hold_off_after_an_irq(2.5);
    EXPECT_EQ(sound_underruns(), 1u);
    const size_t played = sim::sound_played().samples.size();
    run_for_ms(200);
    EXPECT_EQ(sound_underruns(), 1u);
    EXPECT_GT(sim::sound_played().samples.size(), played + 2 * 22050 / 10 * 2 * 9 / 10) << "it plays on";
    // 4.5 halves late: the DMA is where it would be on time, but more than
    // two BIOS ticks went by.
    hold_off_after_an_irq(5.5);
    EXPECT_EQ(sound_underruns(), 2u);
    run_for_ms(200);
    EXPECT_EQ(sound_underruns(), 2u);
}

TEST_F(playback, a_card_without_its_irq_known_plays_nothing_and_the_voices_still_work)
{
    sim::set_sound(sim::sound_card_settings(sim::sound_card::sb20));
    sim::set_blaster("A220 D1 T3");  // no I: a card before the SB16 cannot tell it
    saw tone(500);
    ASSERT_EQ(sound_init(), SOUND_SB);
    const int v = sound_play(&tone.s, SOUND_VOLUME_FULL, SOUND_PAN_CENTRE, 1);
    EXPECT_GE(v, 0);
    EXPECT_TRUE(voice_playing(v));
    EXPECT_EQ(sound_rate(), 0u);
    EXPECT_FALSE(sim::irq_hooked(card_irq));
    EXPECT_TRUE(sim::sound_played().samples.empty());
}

// ---- the background tick ----------------------------------------------------

std::vector<uint32_t> ticks;
void record_tick(uint32_t elapsed_us) { ticks.push_back(elapsed_us); }

TEST_F(playback, the_tick_runs_from_the_card_at_each_half_with_its_time)
{
    ticks.clear();
    sound_init();
    gfx::sound_background_set(record_tick);  // starts the card, for its finer tick
    EXPECT_EQ(sound_rate(), 22050u);
    EXPECT_FALSE(sim::irq_hooked(0));
    run_for_ms(1000);
    ASSERT_GT(ticks.size(), 40u);
    const uint64_t total = std::accumulate(ticks.begin(), ticks.end(), uint64_t(0));
    const uint64_t half_us = uint64_t(gfx::playback_half_frames()) * 1000000 / 22050;
    EXPECT_NEAR(double(total), 1e6, double(half_us) * 1.5);
    gfx::sound_background_set(nullptr);
    const size_t seen = ticks.size();
    run_for_ms(100);
    EXPECT_EQ(ticks.size(), seen);
    EXPECT_TRUE(sim::irq_hooked(card_irq)) << "the digital audio plays on";
}

TEST_F(playback, without_a_card_the_tick_runs_from_the_timer_at_18_2_hz)
{
    sim::set_sound(sim::sound_card_settings(sim::sound_card::none));
    ticks.clear();
    const uint8_t master = sim::pic_mask(0);
    sound_init();
    gfx::sound_background_set(record_tick);
    EXPECT_TRUE(sim::irq_hooked(0));
    run_for_ms(1000);
    EXPECT_EQ(ticks.size(), 18u);
    for (uint32_t t : ticks)
        EXPECT_TRUE(t == 54925 || t == 54926) << t;
    gfx::sound_background_set(nullptr);
    EXPECT_FALSE(sim::irq_hooked(0));
    EXPECT_EQ(sim::pic_mask(0), master);
    run_for_ms(200);
    EXPECT_EQ(ticks.size(), 18u);
}

// ---- irq_hook.h's masks ---------------------------------------------------------

int done() { return IRQ_DONE; }

TEST_F(playback, hooking_unmasks_the_line_and_the_cascade_and_unhooking_puts_back_what_was)
{
    const uint8_t master = sim::pic_mask(0), slave = sim::pic_mask(1);  // B8h, 8Ch
    ASSERT_EQ(irq_hook(10, done), 0);
    ASSERT_EQ(irq_hook(11, done), 0);
    EXPECT_EQ(irq_hook(10, done), -1) << "hooked already";
    EXPECT_EQ(irq_hook(16, done), -1);
    EXPECT_EQ(sim::pic_mask(0) & 0x04, 0) << "the cascade";
    EXPECT_EQ(sim::pic_mask(1) & 0x0C, 0);
    irq_unhook(10);
    EXPECT_EQ(sim::pic_mask(0) & 0x04, 0) << "IRQ 11 still needs the cascade";
    EXPECT_EQ(sim::pic_mask(1), uint8_t(slave & ~0x08));
    irq_unhook(11);
    EXPECT_EQ(sim::pic_mask(0), master);
    EXPECT_EQ(sim::pic_mask(1), slave);
}

// ---- the ends ---------------------------------------------------------------

const fm_instrument organ = {0x21, 0x21, 0x10, 0x00, 0xF0, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x01};

void expect_left_silent(uint8_t master, uint8_t slave)
{
    EXPECT_TRUE(sim::dma_channel(5).masked);
    EXPECT_TRUE(sim::dma_channel(1).masked);
    EXPECT_FALSE(sim::irq_hooked(card_irq));
    EXPECT_FALSE(sim::irq_hooked(0));
    EXPECT_EQ(sim::pic_mask(0), master);
    EXPECT_EQ(sim::pic_mask(1), slave);
    for (uint8_t bank = 0; bank < 2; bank++)
        for (uint8_t c = 0; c < 9; c++)
            EXPECT_EQ(sim::opl_register(bank, uint8_t(0xB0 + c)) & 0x20, 0) << "keyed off";
    EXPECT_EQ(sim::opl_register(1, 0x05), 0) << "OPL2 mode";
    const size_t played = sim::sound_played().samples.size();
    run_for_ms(100);
    EXPECT_EQ(sim::sound_played().samples.size(), played) << "the DSP stopped";
    EXPECT_FALSE(sim::irq_requested(card_irq));
}

TEST_F(playback, shutdown_and_an_end_without_it_leave_the_card_silent_and_the_pics_as_found)
{
    const uint8_t master = sim::pic_mask(0), slave = sim::pic_mask(1);
    saw tone(3000);
    for (bool by_shutdown : {true, false}) {
        SCOPED_TRACE(by_shutdown ? "sound_shutdown" : "_Exit, abort or a fault: the end writes");
        ticks.clear();
        sound_init();
        fm_set_instrument(0, &organ);
        fm_note_on(0, 60, 127);
        fm_set_instrument(12, &organ);
        fm_note_on(12, 64, 127);
        sound_play(&tone.s, SOUND_VOLUME_FULL, SOUND_PAN_CENTRE, 1);
        gfx::sound_background_set(record_tick);
        run_for_ms(60);
        ASSERT_TRUE(sim::irq_hooked(card_irq));
        ASSERT_GT(sim::end_writes_listed(), 0u);
        if (by_shutdown) {
            sound_shutdown();
            EXPECT_EQ(sim::end_writes_listed(), 0u);
        } else {
            sim::end_program();
        }
        expect_left_silent(master, slave);
        gfx::sound_background_set(nullptr);
        sound_shutdown();
    }
}

}  // namespace

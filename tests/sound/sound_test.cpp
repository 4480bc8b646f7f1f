// sound.h on the simulated PC's sound hardware: the BLASTER variable's
// reading, detection against a table of BLASTER strings and cards, bounded
// on cards that are not there or do not answer, the speaker's tones, and
// sound_shutdown leaving the machine as it found it; and the simulated
// hardware itself: the DSP's reset handshake, DMA output through the 8237
// with its IRQ, and the OPL's timers.
#include <gfx/sound.h>
#include <gfx/sound_parts.h>
#include <platform/pc.h>
#include <sim/sim.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using sim::sound_card;

// Runs the sound library against a simulated PC: a test picks a card and a BLASTER text, calls the
// library, then reads back the device record, the port trace or the state of the simulated chips.
// The sound fixture puts simulator and library back to a known state around each test, since both
// keep state between calls. Simulated time moves with port accesses and sim::advance_timer, so
// delays and sample counts can be held to narrow bounds. The last group works the ports directly
// and holds the simulator itself to the hardware's rules.
constexpr uint8_t unknown = SOUND_UNKNOWN;

// A card at the given ports, with its FM chip unless `opl` names one.
sim::sound_settings at(sim::sound_card c, uint16_t base = 0x220, uint8_t irq = 7, uint8_t dma = 1,
                       uint8_t high_dma = 5, int opl = -1)
{
    sim::sound_settings s = sim::sound_card_settings(c);
    s.base = base;
    s.irq = irq;
    s.dma = dma;
    s.high_dma = high_dma;
    // -1 keeps the card's own chip. 0 is a real choice, an SB16 without its FM chip, so the test
    // is for >= 0 and not for nonzero.
    if (opl >= 0)
        s.opl = sim::fm_chip(opl);
    return s;
}

class sound : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::reset();
        sim::drive_timer();  // the machine's time stands still but for the bus's microseconds
        sim::set_blaster(nullptr);
        // Puts the library back to no device, the state that tests looking at sound_device()
        // before any sound_init count on.
        sound_shutdown();
    }
    void TearDown() override
    {
        // Runs while the test's card is still simulated, so that the shutdown can reach the
        // hardware it was started on.
        sound_shutdown();
        sim::set_blaster(nullptr);
    }

    // Returns the events of f alone: the trace is emptied before the call, and the events are
    // taken into a vector of their own before it is emptied again.
    template <typename F> static std::vector<sim::event> traced(F f)
    {
        sim::clear_trace();
        sim::trace_on();
        f();
        sim::trace_off();
        std::vector<sim::event> events = sim::trace();
        sim::clear_trace();
        return events;
    }
};

// ---- BLASTER -------------------------------------------------------------

struct blaster_case {
    // Null stands for BLASTER not being set, a case apart from the empty text.
    const char *text;
    int base, irq, dma, high_dma, type;  // -1: not given
};

// GoogleTest finds this by the argument's type and uses it in failure messages. The null check is
// needed because streaming a null char pointer is undefined.
void PrintTo(const blaster_case &c, std::ostream *os) { *os << '"' << (c.text ? c.text : "(null)") << '"'; }

// Does without the sound fixture: parse_blaster gets its text as an argument, so no machine has to
// be set up.
class blaster_strings : public ::testing::TestWithParam<blaster_case> { };

// Folds each field to -1 when its has_ flag is off, so one number checks both flag and value. DMA
// 0, a valid setting, stays distinct from a DMA not given.
TEST_P(blaster_strings, give_the_fields_that_read_and_ignore_the_rest)
{
    const blaster_case &c = GetParam();
    const gfx::blaster_setting s = gfx::parse_blaster(c.text);
    EXPECT_EQ(s.has_base ? s.base : -1, c.base);
    EXPECT_EQ(s.has_irq ? s.irq : -1, c.irq);
    EXPECT_EQ(s.has_dma ? s.dma : -1, c.dma);
    EXPECT_EQ(s.has_high_dma ? s.high_dma : -1, c.high_dma);
    EXPECT_EQ(s.has_type ? s.type : -1, c.type);
}

// The cases fix the rules of the reading: letters in either case and any order, spaces or tabs
// between fields, unknown letters such as P, E and M skipped. A bad field is dropped alone, so
// "A22O I5x D1" still gives DMA 1. Leading zeros do no harm (D0001 is 1), and a number too long
// for 32 bits must come out as not given instead of wrapping into range.
INSTANTIATE_TEST_SUITE_P(
    sound, blaster_strings,
    ::testing::Values(blaster_case{"A220 I5 D1 H5 T6", 0x220, 5, 1, 5, 6},
                      blaster_case{"a240 i7 d3 h7 t6", 0x240, 7, 3, 7, 6},
                      blaster_case{"T6 H5 D1 I5 A220", 0x220, 5, 1, 5, 6},
                      blaster_case{"A220 I5 D1 H5 P330 E620 M220 T6", 0x220, 5, 1, 5, 6},
                      blaster_case{"  A220\tI10   D0  ", 0x220, 10, 0, -1, -1},
                      blaster_case{"A220", 0x220, -1, -1, -1, -1},
                      blaster_case{"A280 T1", 0x280, -1, -1, -1, 1},
                      blaster_case{"A210 A240", 0x240, -1, -1, -1, -1},      // the last counts
                      blaster_case{"A22O I5x D1", -1, -1, 1, -1, -1},        // letters for digits
                      blaster_case{"A300 I4 D2 H4 T0", -1, -1, -1, -1, -1},  // out of range
                      blaster_case{"A225 A200", -1, -1, -1, -1, -1},         // not a base a card has
                      blaster_case{"A1000220 I99999999999 D0001", -1, -1, 1, -1, -1},
                      blaster_case{"A I D H T", -1, -1, -1, -1, -1},
                      blaster_case{"garbage, 220; =5", -1, -1, -1, -1, -1},
                      blaster_case{"", -1, -1, -1, -1, -1}, blaster_case{nullptr, -1, -1, -1, -1, -1}));

// ---- detection -----------------------------------------------------------

struct detection_case {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    const char *blaster;
    sim::sound_settings machine;
    // From here on, what sound_init must report: 0 in the fields of a card that is not there,
    // SOUND_UNKNOWN for a channel the card has not told.
    sound_kind kind;
    uint16_t version, base;
    uint8_t irq, dma, high_dma, opl;
};

void PrintTo(const detection_case &c, std::ostream *os) { *os << c.name; }

// Takes WithParamInterface and not TestWithParam, which would bring in ::testing::Test a second
// time beside the fixture's.
class detection : public sound, public ::testing::WithParamInterface<detection_case> { };

// Machine and BLASTER are set separately, so a case can make them disagree. The return value and
// the record's kind must agree with each other as well as with the case.
TEST_P(detection, finds_the_card_and_its_channels_in_bounded_time)
{
    const detection_case &c = GetParam();
    sim::set_sound(c.machine);
    sim::set_blaster(c.blaster);
    // These are the simulated bus's microseconds, so the limit below does not depend on the speed
    // of the host.
    const uint64_t start = sim::sound_microseconds();
    int kind = 0;
    const auto events = traced([&] { kind = sound_init(); });
    const uint64_t took = sim::sound_microseconds() - start;
    EXPECT_EQ(kind, c.kind);
    const sound_info &d = *sound_device();
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.dsp_version, c.version);
    EXPECT_EQ(d.base, c.base);
    EXPECT_EQ(d.irq, c.irq);
    EXPECT_EQ(d.dma, c.dma);
    EXPECT_EQ(d.high_dma, c.high_dma);
    EXPECT_EQ(d.opl, c.opl);
    // Every base probed, each wait run out: still well under a tenth of a second.
    EXPECT_LT(took, 100000u);
    EXPECT_LT(events.size(), 100000u);
}

// Where a case departs from at()'s defaults (IRQ 7, DMA 1, high DMA 5), it shows where an answer
// came from: with "A220 D1" and the card on IRQ 10, the 10 can only be the mixer's. A wrong base
// discredits BLASTER's channels too: I7 is given, but the card found at 260h is on 5 and 5 is
// expected. The SB Pro and SB 2.0 cases get no channels from the card, so without a matching
// BLASTER they stay unknown. An FM chip alone is reported in opl while the kind stays the PC
// speaker.
INSTANTIATE_TEST_SUITE_P(
    sound, detection,
    ::testing::Values(
        detection_case{"sb16_as_blaster_says", "A220 I7 D1 H5 T6", at(sound_card::sb16), SOUND_SB16, 0x405,
                       0x220, 7, 1, 5, 3},
        detection_case{"sb16_without_blaster_tells_its_channels_by_the_mixer", nullptr,
                       at(sound_card::sb16, 0x240, 5, 3, 7), SOUND_SB16, 0x405, 0x240, 5, 3, 7, 3},
        detection_case{"sb16_the_mixer_fills_what_blaster_leaves_out", "A220 D1",
                       at(sound_card::sb16, 0x220, 10), SOUND_SB16, 0x405, 0x220, 10, 1, 5, 3},
        detection_case{"sb16_wrong_blaster_base_found_by_probing_and_its_channels_from_the_mixer",
                       "A220 I7 D1 H5 T6", at(sound_card::sb16, 0x260, 5, 0, 6), SOUND_SB16, 0x405, 0x260, 5,
                       0, 6, 3},
        detection_case{"sb16_junk_blaster", "junk", at(sound_card::sb16), SOUND_SB16, 0x405, 0x220, 7, 1, 5,
                       3},
        detection_case{"sb_pro_as_blaster_says", "A220 I5 D1 T4", at(sound_card::sb_pro, 0x220, 5),
                       SOUND_SB_PRO, 0x302, 0x220, 5, 1, unknown, 3},
        detection_case{"sb_pro_without_blaster_has_unknown_channels", nullptr, at(sound_card::sb_pro, 0x240),
                       SOUND_SB_PRO, 0x302, 0x240, unknown, unknown, unknown, 3},
        detection_case{"sb20_ignores_a_high_dma", "A220 I7 D1 H5 T3", at(sound_card::sb20), SOUND_SB, 0x201,
                       0x220, 7, 1, unknown, 2},
        detection_case{"sb20_at_210h_found_last", "A240", at(sound_card::sb20, 0x210), SOUND_SB, 0x201, 0x210,
                       unknown, unknown, unknown, 2},
        detection_case{"no_card_with_blaster", "A220 I7 D1 H5 T6", at(sound_card::none), SOUND_PC_SPEAKER, 0,
                       0, 0, 0, 0, 0},
        detection_case{"no_card_no_blaster", nullptr, at(sound_card::none), SOUND_PC_SPEAKER, 0, 0, 0, 0, 0,
                       0},
        detection_case{"silent_card", "A220 I5 D1", at(sound_card::silent), SOUND_PC_SPEAKER, 0, 0, 0, 0, 0,
                       0},
        detection_case{"an_adlib_alone", "A220 I7 D1",
                       at(sound_card::none, 0x220, 7, 1, 5, int(sim::fm_chip::opl2)), SOUND_PC_SPEAKER, 0, 0,
                       0, 0, 0, 2},
        detection_case{"sb16_without_its_fm_chip", nullptr, at(sound_card::sb16, 0x220, 7, 1, 5, 0),
                       SOUND_SB16, 0x405, 0x220, 7, 1, 5, 0}),
    [](const ::testing::TestParamInfo<detection_case> &i) { return std::string(i.param.name); });

// Probing writes only where a card would be: each candidate base's reset
// and command ports, the SB16's mixer index, and the OPL's ports (both
// banks of the OPL3 found, readied for notes).
TEST_F(sound, init_writes_no_port_but_the_dsp_s_mixer_s_and_the_opl_s)
{
    // The card is not at the base BLASTER names, so init has to go on to other bases, where stray
    // writes would show.
    sim::set_sound(at(sound_card::sb16, 0x280));
    sim::set_blaster("A220 I5 D1");
    const auto events = traced([] { sound_init(); });
    ASSERT_EQ(sound_device()->base, 0x280);
    for (const auto &e : events) {
        if (e.kind != sim::op::port_out)
            continue;
        // Bases lie on 16-port boundaries, so the low four bits are the offset within a card: 284h
        // gives 4.
        const uint16_t offset = uint16_t(e.address & 0xF);
        // The mixer's index port is allowed at 284h alone, the base of the card found; the same
        // write at another base fails the test.
        const bool dsp = e.address >= SB_BASE_FIRST && e.address <= SB_BASE_LAST + 0xF &&
            (offset == SB_RESET || offset == SB_WRITE || (e.address == 0x284 && offset == SB_MIXER_ADDRESS));
        EXPECT_TRUE(dsp || (e.address >= OPL_ADDRESS && e.address <= OPL3_DATA_HIGH))
            << std::hex << e.address;
    }
}

TEST_F(sound, the_device_is_none_before_init_and_after_shutdown)
{
    EXPECT_EQ(sound_device()->kind, SOUND_NONE);
    sim::set_sound(at(sound_card::sb16));
    sound_init();
    EXPECT_EQ(sound_device()->kind, SOUND_SB16);
    sound_shutdown();
    // The whole record must be zeros again, not only its kind: a base or IRQ left behind would
    // fail here.
    const sound_info none = {};
    EXPECT_EQ(std::memcmp(sound_device(), &none, sizeof none), 0);
}

// ---- the speaker ---------------------------------------------------------

struct tone_case {
    int hz;
    uint16_t reload;  // 0: off
};

class speaker_tones : public sound, public ::testing::WithParamInterface<tone_case> { };

TEST_P(speaker_tones, play_the_nearest_tone_the_pit_makes)
{
    const tone_case &c = GetParam();
    port_out8(PORT_SYSTEM_CONTROL_B, 0x0C);  // parity checks off, as some BIOSes leave them
    speaker_tone(c.hz);
    const sim::speaker_state s = sim::speaker();
    if (c.reload == 0) {
        EXPECT_EQ(s.tone_hz, 0.0);
        EXPECT_EQ(s.control_b, 0x0C);
        return;
    }
    // Mode 3 is the square wave. Its frequency is the input clock divided by the count, so the
    // exact tone checked is that of the rounded count: 2712 gives about 439.96 Hz for the 440
    // asked.
    EXPECT_EQ(s.mode, 3);
    EXPECT_EQ(s.reload, c.reload);
    EXPECT_DOUBLE_EQ(s.tone_hz, double(PIT_INPUT_HZ) / c.reload);
    EXPECT_EQ(s.control_b, 0x0F) << "gate and speaker on, the other bits kept";
    speaker_off();
    EXPECT_EQ(sim::speaker().tone_hz, 0.0);
    EXPECT_EQ(sim::speaker().control_b, 0x0C);
}

// Counts are rounded to the nearest and held to 2..65535. From the PIT's 1,193,182 Hz, 440 Hz
// needs 2711.8 and gets 2712; 18 Hz would need 66288 and gets 65535, as does 1 Hz; 2 MHz would
// round to 1 and gets 2. Zero and negative tones mean off.
INSTANTIATE_TEST_SUITE_P(sound, speaker_tones,
                         ::testing::Values(tone_case{440, 2712}, tone_case{1000, 1193}, tone_case{20, 59659},
                                           tone_case{19, 62799}, tone_case{18, 65535}, tone_case{1, 65535},
                                           tone_case{596590, 2}, tone_case{2000000, 2},
                                           tone_case{2147483647, 2}, tone_case{0, 0}, tone_case{-440, 0}));

TEST_F(sound, a_new_tone_changes_the_count_without_touching_port_61h_again)
{
    // Stays outside the trace, as the first tone does have to write port 61h to switch the speaker
    // on.
    speaker_tone(440);
    const auto events = traced([] { speaker_tone(880); });
    for (const auto &e : events)
        if (e.kind == sim::op::port_out)
            EXPECT_NE(e.address, unsigned(PORT_SYSTEM_CONTROL_B)) << "no click between tones";
    // The count for 880 Hz rounds to 1356, which plays 879.93 Hz, hence the tolerance.
    EXPECT_NEAR(sim::speaker().tone_hz, 880.0, 0.5);
}

// ---- shutdown ------------------------------------------------------------

// 8-bit auto-init output on DMA 1 from linear 12340h, 8 bytes, 4-sample blocks at 10 kHz.
void start_dma_output(uint16_t base)
{
    std::memcpy(sim::memory() + 0x12340, "\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0", 8);
    // Masks the channel while its registers are half written, so that no transfer can run from a
    // mixed address.
    port_out8(DMA1_SINGLE_MASK, DMA_MASK_SET | 1);
    // Address and count go through 8-bit ports in two halves; clearing the flip-flop makes the
    // next write the low one. So 40h, 23h is 2340h, and page 01h completes 12340h.
    port_out8(DMA1_CLEAR_FLIP_FLOP, 0);
    port_out8(DMA1_MODE, DMA_MODE_SINGLE | DMA_MODE_AUTO_INIT | DMA_MODE_READ | 1);
    port_out8(DMA1_ADDRESS0 + 2, 0x40);
    port_out8(DMA1_ADDRESS0 + 2, 0x23);
    // The controller takes the count less one: 7 for 8 bytes.
    port_out8(DMA1_ADDRESS0 + 3, 7);
    port_out8(DMA1_ADDRESS0 + 3, 0);
    port_out8(DMA_PAGE1, 0x01);
    port_out8(DMA1_SINGLE_MASK, 1);
    // ASSERT_ macros return without a value, so this helper must be void. A failure ends the
    // helper, not the test calling it.
    ASSERT_TRUE(gfx::dsp_write(base, SB_DSP_SPEAKER_ON));
    ASSERT_TRUE(gfx::dsp_write(base, SB_DSP_TIME_CONSTANT));
    // The time constant is 256 - 1,000,000 / rate: 100 us a sample makes 10 kHz.
    ASSERT_TRUE(gfx::dsp_write(base, 256 - 100));
    ASSERT_TRUE(gfx::dsp_write(base, SB_DSP_BLOCK_SIZE));
    // The block size is also less one, low byte first: 3 is 4 samples, half the buffer, so the IRQ
    // comes twice a round.
    ASSERT_TRUE(gfx::dsp_write(base, 3));
    ASSERT_TRUE(gfx::dsp_write(base, 0));
    ASSERT_TRUE(gfx::dsp_write(base, SB_DSP_DMA8_AUTO));
}

TEST_F(sound, shutdown_leaves_the_card_silent_and_the_rest_as_found)
{
    sim::set_sound(at(sound_card::sb16));
    // Masks and port 61h are read before sound_init, so the comparison at the end covers what init
    // changes as well as what shutdown does.
    const uint8_t masks[2] = {sim::pic_mask(0), sim::pic_mask(1)};
    const uint8_t control_b = sim::speaker().control_b;
    ASSERT_EQ(sound_init(), SOUND_SB16);
    start_dma_output(0x220);
    // Sets up what shutdown has to undo: an operator at full volume (attenuation 0), and keys held
    // on the first channel of bank 0 and the last of bank 1, so that a loop missing a bank or an
    // end channel is caught.
    gfx::opl_write(0, OPL_OPERATOR_LEVEL, 0);
    gfx::opl_write(0, OPL_CHANNEL_KEY_BLOCK + 0, OPL_KEY_ON | 0x11);
    gfx::opl_write(1, OPL_CHANNEL_KEY_BLOCK + 8, OPL_KEY_ON);
    speaker_tone(440);
    // A hundredth of a second is about 100 samples at 10 kHz; asking for more than 50 leaves room
    // for the start.
    sim::advance_timer(PIT_INPUT_HZ / 100);
    ASSERT_GT(sim::sound_played().samples.size(), 50u);

    sound_shutdown();
    const size_t played = sim::sound_played().samples.size();
    // The same time again would add about 100 samples if the output still ran.
    sim::advance_timer(PIT_INPUT_HZ / 100);
    EXPECT_EQ(sim::sound_played().samples.size(), played) << "the DSP plays on";
    EXPECT_FALSE(sim::dsp_speaker_on());
    EXPECT_TRUE(sim::dma_channel(1).masked);
    // Channel 5 carried nothing here, but it is the card's high DMA and must end up masked too.
    EXPECT_TRUE(sim::dma_channel(5).masked);
    for (uint8_t bank = 0; bank < 2; bank++)
        for (uint8_t channel = 0; channel < OPL_CHANNELS; channel++)
            EXPECT_EQ(sim::opl_register(bank, OPL_CHANNEL_KEY_BLOCK + channel) & OPL_KEY_ON, 0)
                << "bank " << int(bank) << " channel " << int(channel);
    EXPECT_EQ(sim::opl_register(0, OPL_OPERATOR_LEVEL), OPL_MAX_ATTENUATION);
    EXPECT_EQ(sim::speaker().tone_hz, 0.0);
    EXPECT_EQ(sim::speaker().control_b, control_b);
    EXPECT_EQ(sim::pic_mask(0), masks[0]);
    EXPECT_EQ(sim::pic_mask(1), masks[1]);
}

TEST_F(sound, with_no_card_shutdown_touches_no_card_port_and_before_init_nothing)
{
    // SetUp has already shut the library down, so this call finds no device and must make no
    // traced access at all.
    EXPECT_TRUE(traced([] { sound_shutdown(); }).empty());
    sound_init();
    // After an init, shutdown may still see to the speaker, so the trace is searched for card
    // ports and not expected to be empty.
    const auto events = traced([] { sound_shutdown(); });
    for (const auto &e : events)
        EXPECT_FALSE(e.address >= SB_BASE_FIRST && e.address < SB_BASE_LAST + SB_PORT_COUNT)
            << std::hex << e.address;
    EXPECT_EQ(sim::opl_writes().size(), 0u) << "no OPL either";
}

// ---- the simulated hardware ----------------------------------------------

TEST_F(sound, the_dsp_answers_a_reset_only_after_a_3_us_pulse_and_20_us_later)
{
    sim::set_sound(at(sound_card::sb20));
    port_out8(0x226, 1);
    port_out8(0x226, 0);  // 1 us
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(port_in8(0x22E) & SB_STATUS_BIT, 0) << "no answer to a short pulse";
    port_out8(0x226, 1);
    // Each port access takes about 1 us of simulated time, so three reads hold the reset line up
    // for the 3 us needed.
    for (int i = 0; i < 3; i++)
        port_in8(0x22C);
    port_out8(0x226, 0);
    // Counting reads measures the delay in microseconds: an answer after 20 us shows at 18 to 21
    // reads. The limit of 100 ends the loop if none comes.
    int reads = 0;
    while (!(port_in8(0x22E) & SB_STATUS_BIT) && reads < 100)
        reads++;
    EXPECT_GE(reads, 18);
    EXPECT_LE(reads, 21);
    EXPECT_EQ(port_in8(0x22A), SB_RESET_READY);
    EXPECT_EQ(port_in8(0x22E) & SB_STATUS_BIT, 0) << "one answer";
}

TEST_F(sound, dma_output_plays_the_buffer_round_and_raises_the_irq_at_each_block)
{
    sim::set_sound(at(sound_card::sb_pro));
    ASSERT_TRUE(gfx::dsp_reset(0x220));
    start_dma_output(0x220);
    EXPECT_FALSE(sim::dma_channel(1).masked);
    // The division rounds down to 1193 ticks, just short of 1 ms; one more tick takes it past, so
    // the tenth sample falls due.
    sim::advance_timer(PIT_INPUT_HZ / 1000 + 1);  // 1 ms and a little: 10 samples
    const sim::played_sound &p = sim::sound_played();
    EXPECT_EQ(p.rate, 10000u);
    EXPECT_EQ(p.channels, 1);
    ASSERT_GE(p.samples.size(), 10u);
    ASSERT_LE(p.samples.size(), 11u);
    // 8-bit samples are unsigned around 80h and are widened to signed 16 bits: A0h at i = 2 gives
    // 20h * 256 = 8192. The i % 8 checks that output starts over after the buffer's 8 bytes.
    for (size_t i = 0; i < p.samples.size(); i++)
        EXPECT_EQ(p.samples[i], int16_t((0x80 + 0x10 * (i % 8) - 0x80) * 256)) << i;
    EXPECT_TRUE(sim::irq_requested(7));
    EXPECT_TRUE(sim::dma_channel(1).terminal_count) << "8 bytes went by";
    EXPECT_EQ(sim::dma_channel(1).base_address, 0x2340);
    port_in8(0x22E);  // the 8-bit acknowledgement
    EXPECT_FALSE(sim::irq_requested(7));
    // Bit 1 is channel 1's terminal count. The two reads must stay separate, as the first one
    // changes what the second sees.
    EXPECT_EQ(port_in8(DMA1_STATUS) & 0x02, 0x02);
    EXPECT_EQ(port_in8(DMA1_STATUS) & 0x02, 0) << "the status read clears it";
}

TEST_F(sound, sb16_16_bit_stereo_output_reads_words_by_the_high_dma_channel)
{
    sim::set_sound(at(sound_card::sb16));
    ASSERT_TRUE(gfx::dsp_reset(0x220));
    // Words at linear 2_0010h: channel 5's page 02h, word address 0008h.
    const int16_t words[4] = {1000, -1000, 32767, -32768};
    std::memcpy(sim::memory() + 0x20010, words, sizeof words);
    // The second controller numbers its channels from 0, so 1 here is channel 5.
    port_out8(DMA2_SINGLE_MASK, DMA_MASK_SET | 1);
    port_out8(DMA2_CLEAR_FLIP_FLOP, 0);
    port_out8(DMA2_MODE, DMA_MODE_SINGLE | DMA_MODE_AUTO_INIT | DMA_MODE_READ | 1);
    // This controller counts in words: byte offset 10h is halved to 08h, and the count 3 stands
    // for four words.
    port_out8(DMA2_ADDRESS4 + 4, 0x08);
    port_out8(DMA2_ADDRESS4 + 4, 0x00);
    port_out8(DMA2_ADDRESS4 + 6, 3);
    port_out8(DMA2_ADDRESS4 + 6, 0);
    port_out8(DMA_PAGE5, 0x02);
    port_out8(DMA2_SINGLE_MASK, 1);
    // The rate goes high byte first (1F40h = 8000), the length after the mode low byte first: 3, 0
    // is four samples, or two stereo frames.
    for (uint8_t b : {SB_DSP_OUTPUT_RATE, 0x1F, 0x40,  // 8000 Hz
                      0xB6, SB_DSP_MODE_SIGNED | SB_DSP_MODE_STEREO, 3, 0})
        ASSERT_TRUE(gfx::dsp_write(0x220, b));
    // 2388 ticks are just over 2 ms; 16 frames of two channels make the 32 samples checked below.
    sim::advance_timer(PIT_INPUT_HZ / 1000 * 2 + 2);  // 2 ms: 16 frames
    const sim::played_sound &p = sim::sound_played();
    EXPECT_EQ(p.rate, 8000u);
    EXPECT_EQ(p.channels, 2);
    ASSERT_GE(p.samples.size(), 32u);
    for (size_t i = 0; i < 32; i++)
        EXPECT_EQ(p.samples[i], words[i % 4]) << i;
    EXPECT_TRUE(sim::irq_requested(7));
    port_in8(0x22E);
    EXPECT_TRUE(sim::irq_requested(7)) << "the 8-bit acknowledgement leaves the 16-bit IRQ";
    port_in8(0x22F);
    EXPECT_FALSE(sim::irq_requested(7));
}

TEST_F(sound, single_cycle_output_stops_at_its_blocks_end)
{
    sim::set_sound(at(sound_card::sb20));
    ASSERT_TRUE(gfx::dsp_reset(0x220));
    start_dma_output(0x220);
    // Sent while auto-init output is running, which this block must bring to an end. The length is
    // less one again: 2 for 3 samples.
    for (uint8_t b : {SB_DSP_DMA8_SINGLE, 2, 0})  // 3 samples
        ASSERT_TRUE(gfx::dsp_write(0x220, b));
    // Read after the command, so samples already played do not count. The 10 ms that follow have
    // room for 100, so exactly 3 more means the output stopped.
    const size_t before = sim::sound_played().samples.size();
    sim::advance_timer(PIT_INPUT_HZ / 100);
    EXPECT_EQ(sim::sound_played().samples.size(), before + 3);
}

TEST_F(sound, the_opl_timers_overflow_after_their_steps_unless_masked)
{
    sim::set_sound(at(sound_card::sb16));
    auto status = [] { return port_in8(OPL_ADDRESS); };
    EXPECT_EQ(status(), 0) << "an OPL3's status, no timer run";
    // The timer counts up from this value and overflows past FFh: 256 - 0xFE = 2 steps, or 160 us.
    gfx::opl_write(0, OPL_TIMER1, 0xFE);               // two 80 us steps
    const uint64_t start = sim::sound_microseconds();  // + 8 us: the timer starts at the data write
    gfx::opl_write(0, OPL_TIMER_CONTROL, OPL_TIMER1_START);
    // The body can be empty because each status read moves the time on; the 1000 us limit ends the
    // wait if no overflow comes.
    while (!(status() & OPL_STATUS_TIMER1) && sim::sound_microseconds() - start < 1000) { }
    EXPECT_NEAR(double(sim::sound_microseconds() - start), 8.0 + 160.0, 1.0);
    EXPECT_EQ(status(), OPL_STATUS_IRQ | OPL_STATUS_TIMER1);
    gfx::opl_write(0, OPL_TIMER_CONTROL, OPL_TIMER_IRQ_RESET);
    EXPECT_EQ(status(), 0);
    gfx::opl_write(0, OPL_TIMER_CONTROL, OPL_TIMER1_MASK | OPL_TIMER1_START);
    // About 400 us of reads, well past the 160 us at which an unmasked timer would show.
    for (int i = 0; i < 400; i++)
        port_in8(OPL_ADDRESS);
    EXPECT_EQ(status(), 0) << "masked";
    // The same status read now has to tell the chips apart: OPL2_STATUS_ID where the OPL3 gave 0.
    sim::set_sound(at(sound_card::sb20));
    EXPECT_EQ(status(), OPL2_STATUS_ID);
    EXPECT_EQ(port_in8(OPL3_ADDRESS_HIGH), 0xFF) << "no second bank on an OPL2";
}

}  // namespace

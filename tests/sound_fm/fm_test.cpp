// FM notes on the simulated PC's OPL2 and OPL3: the pitch of every MIDI
// note against the formula, the velocity curve, the registers an
// instrument, a note on and a note off write (in order), the waits
// between writes counted in status reads, the channels each chip has,
// and silence.
#include <gfx/sound.h>
#include <gfx/sound_fm.h>
#include <platform/pc.h>
#include <sim/sim.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Runs the FM driver on a simulated card and compares what it does with values worked out here.
// The pitch and velocity tests check arithmetic alone; the others choose a chip, start the sound
// library and look at the register writes the simulator recorded, at its register values or at its
// trace of port accesses. The simulator and the library keep state between tests, so the fixture
// resets the one and shuts down the other.
struct reg_write {
    uint8_t bank, reg, value;
    bool operator==(const reg_write &o) const { return bank == o.bank && reg == o.reg && value == o.value; }
};

std::ostream &operator<<(std::ostream &os, const reg_write &w)
{
    return os << "{" << int(w.bank) << ", " << std::hex << int(w.reg) << "h, " << int(w.value) << "h}"
              << std::dec;
}

// A piano-like FM instrument, every byte different so that a misplaced
// one shows.
constexpr fm_instrument piano = {0x21, 0x31, 0x4F, 0x8A, 0xF1, 0xF2, 0x53, 0x74, 0x01, 0x02, 0x06};
// The same with the additive connection: both operators heard.
constexpr fm_instrument organ = {0x21, 0x31, 0x10, 0x3A, 0xF1, 0xF2, 0x53, 0x74, 0x00, 0x00, 0x07};

class fm : public ::testing::Test {
protected:
    // Nothing here starts the library: a test that needs a chip must call start itself before any
    // FM call.
    void SetUp() override
    {
        sim::reset();
        sim::drive_timer();
        sim::set_blaster(nullptr);
        sound_shutdown();
    }
    void TearDown() override { sound_shutdown(); }

    // A card with the given FM chip (an AdLib alone for none: no card).
    static void start(sim::fm_chip chip)
    {
        // The settings must be in place before sound_init, which finds the chip through them. A
        // test may call start again to go on with another chip.
        sim::sound_settings s = sim::sound_card_settings(sim::sound_card::sb16);
        s.opl = chip;
        sim::set_sound(s);
        sound_init();
    }

    // The OPL writes `f` makes.
    template <typename F> static std::vector<reg_write> writes_of(F f)
    {
        const size_t before = sim::opl_writes().size();
        f();
        std::vector<reg_write> out;
        const auto &all = sim::opl_writes();
        for (size_t i = before; i < all.size(); i++)
            out.push_back(reg_write{all[i].bank, all[i].reg, all[i].value});
        return out;
    }
};

double note_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
// An F-number step is worth the sample rate over 2^(20 - block), so one block higher doubles the
// pitch: 580 in block 4 at 49716 Hz is about 440 Hz.
double opl_hz(gfx::fm_pitch p)
{
    return p.fnumber * double(gfx::opl_sample_hz) / std::ldexp(1.0, 20 - p.block);
}

// ---- arithmetic ----------------------------------------------------------

TEST_F(fm, every_note_the_opl_can_play_is_within_1_percent_in_the_finest_block)
{
    for (int note = 0; note <= 127; note++) {
        const gfx::fm_pitch p = gfx::fm_pitch_of_note(note);
        // The limit is the largest F-number in block 7, where the divisor is 2^(20 - 7) = 2^13. A
        // note at or above it must give F-number 0, the sign that it cannot be played.
        const bool playable = note_hz(note) < gfx::fm_fnumber_max * double(gfx::opl_sample_hz) / (1 << 13);
        ASSERT_EQ(p.fnumber != 0, playable) << "note " << note;
        if (!playable)
            continue;
        EXPECT_LE(p.fnumber, gfx::fm_fnumber_max) << "note " << note;
        EXPECT_LE(p.block, gfx::fm_block_max) << "note " << note;
        EXPECT_NEAR(opl_hz(p) / note_hz(note), 1.0, 0.01) << "note " << note;
        // A lower block would overflow the F-number: this one has the finest step.
        if (p.block > 0)
            EXPECT_GT(p.fnumber * 2 + 1, gfx::fm_fnumber_max) << "note " << note;
    }
    EXPECT_EQ(gfx::fm_pitch_of_note(114).block, 7) << "the highest playable note";
    for (int note : {-1, 128, 1000})
        EXPECT_EQ(gfx::fm_pitch_of_note(note).fnumber, 0) << note;
}

TEST_F(fm, attenuates_by_40_log10_of_127_over_velocity_in_0_75_db_steps)
{
    for (int v = 1; v <= 127; v++) {
        // Velocity 64 gives 40 * log10(127 / 64) = 11.9 dB, or 16 steps; velocity 1 gives 84 dB,
        // or 112 steps, held at 63, the most a 6-bit level takes. Velocity 0 is left out because
        // it would divide by zero.
        const double db = 40.0 * std::log10(127.0 / v);
        EXPECT_EQ(gfx::fm_velocity_attenuation(v), std::min(63L, std::lround(db / 0.75))) << "velocity " << v;
    }
}

// ---- registers -----------------------------------------------------------

TEST_F(fm, an_instrument_writes_its_eleven_bytes_to_the_channel_s_operators)
{
    start(sim::fm_chip::opl2);
    // Channel 4: modulator at operator offset 09h, carrier at 0Ch.
    const std::vector<reg_write> expected = {
        {0, 0x29, 0x21}, {0, 0x2C, 0x31}, {0, 0x49, 0x4F}, {0, 0x4C, 0x8A}, {0, 0x69, 0xF1}, {0, 0x6C, 0xF2},
        {0, 0x89, 0x53}, {0, 0x8C, 0x74}, {0, 0xE9, 0x01}, {0, 0xEC, 0x02}, {0, 0xC4, 0x06}};
    EXPECT_EQ(writes_of([] { EXPECT_EQ(fm_set_instrument(4, &piano), 0); }), expected);

    // The last instrument byte, 06h, is written as 36h because an OPL3 channel is heard only on
    // the sides switched on in bits 4 and 5.
    start(sim::fm_chip::opl3);
    // Channel 17: the second bank's channel 8 (operators 12h, 15h); left and right on.
    const std::vector<reg_write> high = {{1, 0x32, 0x21}, {1, 0x35, 0x31}, {1, 0x52, 0x4F}, {1, 0x55, 0x8A},
                                         {1, 0x72, 0xF1}, {1, 0x75, 0xF2}, {1, 0x92, 0x53}, {1, 0x95, 0x74},
                                         {1, 0xF2, 0x01}, {1, 0xF5, 0x02}, {1, 0xC8, 0x36}};
    EXPECT_EQ(writes_of([] { EXPECT_EQ(fm_set_instrument(17, &piano), 0); }), high);
}

TEST_F(fm, a_note_sets_the_carrier_s_level_then_the_pitch_then_keys_on_and_off_at_that_pitch)
{
    start(sim::fm_chip::opl2);
    // Set outside writes_of, so the eleven instrument writes stay out of the lists below. The
    // carrier's 8Ah holds KSL 80h and level 0Ah, and 16 steps more make 9Ah. Register B0h gets key
    // on 20h, block 4 << 2 = 10h and the F-number's top bits 2, together 32h.
    fm_set_instrument(0, &piano);
    // A4: F-number 580 (244h) in block 4; velocity 64 is 16 steps on 0Ah.
    const std::vector<reg_write> on = {{0, 0x43, 0x9A}, {0, 0xA0, 0x44}, {0, 0xB0, 0x32}};
    EXPECT_EQ(writes_of([] { EXPECT_EQ(fm_note_on(0, 69, 64), 0); }), on);
    // Again while sounding: keyed off first so that it attacks again; the
    // level stops at the quietest, KSL kept.
    const std::vector<reg_write> again = {{0, 0xB0, 0x12}, {0, 0x43, 0xBF}, {0, 0xA0, 0x44}, {0, 0xB0, 0x32}};
    // 0Ah and 63 steps would pass 3Fh and run into the KSL bits, so the level stops at 3Fh, which
    // with 80h is BFh.
    EXPECT_EQ(writes_of([] { EXPECT_EQ(fm_note_on(0, 69, 1), 0); }), again);
    // Key off clears 20h alone: 32h becomes 12h, so the note dies away at its own pitch.
    const std::vector<reg_write> off = {{0, 0xB0, 0x12}};
    EXPECT_EQ(writes_of([] { EXPECT_EQ(fm_note_off(0), 0); }), off);
    EXPECT_EQ(writes_of([] { EXPECT_EQ(fm_note_on(0, 60, 0), 0); }), off) << "velocity 0 is a note off";

    // Additive: the modulator is heard, and attenuated too.  C4 (60): 690
    // (2B2h) in block 3; velocity 127 adds nothing.
    fm_set_instrument(8, &organ);
    const std::vector<reg_write> additive = {
        {0, 0x52, 0x10}, {0, 0x55, 0x3A}, {0, 0xA8, 0xB2}, {0, 0xB8, 0x2E}};
    EXPECT_EQ(writes_of([] { EXPECT_EQ(fm_note_on(8, 60, 127), 0); }), additive);
}

// Status-port reads after each port write, up to the next.
std::vector<int> reads_between_writes(const std::vector<sim::event> &events)
{
    std::vector<int> gaps;
    // Each port write opens a count and status reads add to the latest one; reads before the first
    // write belong to none and are skipped.
    for (const auto &e : events) {
        if (e.kind == sim::op::port_out)
            gaps.push_back(0);
        else if (e.kind == sim::op::port_in && e.address == OPL_ADDRESS && !gaps.empty())
            gaps.back()++;
    }
    return gaps;
}

TEST_F(fm, each_write_waits_the_chip_s_time_in_status_reads)
{
    struct chip_case {
        sim::fm_chip chip;
        int after_address, after_data;
    };
    for (const chip_case c : {chip_case{sim::fm_chip::opl2, 6, 35}, chip_case{sim::fm_chip::opl3, 3, 3}}) {
        // The chip is started before the trace, which keeps the writes of sound_init out of the
        // counts.
        start(c.chip);
        sim::clear_trace();
        sim::trace_on();
        fm_note_on(0, 69, 127);
        sim::trace_off();
        const std::vector<int> gaps = reads_between_writes(sim::trace());
        // A register takes an address write and then a data write, so even positions are addresses
        // and odd ones data; another count than 6 would upset that.
        ASSERT_EQ(gaps.size(), 6u) << "three registers";
        for (size_t i = 0; i < gaps.size(); i++)
            EXPECT_EQ(gaps[i], i % 2 == 0 ? c.after_address : c.after_data) << "write " << i;
        sim::clear_trace();
    }
}

// ---- channels and arguments ----------------------------------------------

TEST_F(fm, an_opl2_has_9_channels_an_opl3_18_in_opl3_mode_and_none_without_a_chip)
{
    start(sim::fm_chip::opl2);
    EXPECT_EQ(fm_channels(), 9);
    EXPECT_EQ(sim::opl_register(0, OPL_TEST), OPL_WAVEFORM_SELECT) << "waveforms on";
    EXPECT_TRUE(writes_of([] {
                    EXPECT_EQ(fm_set_instrument(9, &piano), -1);
                    EXPECT_EQ(fm_note_on(9, 60, 100), -1);
                    EXPECT_EQ(fm_note_off(9), -1);
                }).empty());

    start(sim::fm_chip::opl3);
    EXPECT_EQ(fm_channels(), 18);
    EXPECT_EQ(sim::opl_register(1, OPL3_MODE), OPL3_NEW);
    EXPECT_EQ(sim::opl_register(1, OPL3_FOUR_OPERATOR), 0);
    EXPECT_EQ(fm_note_on(17, 60, 100), 0);
    EXPECT_EQ(sim::opl_register(1, OPL_CHANNEL_KEY_BLOCK + 8) & OPL_KEY_ON, OPL_KEY_ON);
    EXPECT_EQ(fm_note_on(18, 60, 100), -1);

    start(sim::fm_chip::none);
    EXPECT_EQ(fm_channels(), 0);
    EXPECT_TRUE(writes_of([] {
                    EXPECT_EQ(fm_set_instrument(0, &piano), -1);
                    EXPECT_EQ(fm_note_on(0, 60, 100), -1);
                    fm_silence();
                }).empty());
}

TEST_F(fm, arguments_it_cannot_play_write_nothing)
{
    start(sim::fm_chip::opl3);
    struct note_case {
        int channel, note, velocity;
    };
    // 115 lies one above 114, the highest note an F-number can reach; the other refused values are
    // one step outside 0 to 127 or below channel 0.
    for (const note_case c : {note_case{-1, 60, 100}, note_case{0, -1, 100}, note_case{0, 115, 100},
                              note_case{0, 128, 100}, note_case{0, 60, -1}, note_case{0, 60, 128}})
        EXPECT_TRUE(writes_of([&] { EXPECT_EQ(fm_note_on(c.channel, c.note, c.velocity), -1); }).empty())
            << c.channel << " " << c.note << " " << c.velocity;
    EXPECT_TRUE(writes_of([] { EXPECT_EQ(fm_set_instrument(0, nullptr), -1); }).empty());
    sound_shutdown();
    EXPECT_EQ(fm_note_on(0, 60, 100), -1) << "after sound_shutdown";
}

// ---- silence -------------------------------------------------------------

TEST_F(fm, silence_keys_every_channel_off_at_its_pitch_fast_and_quiet_and_shutdown_leaves_opl2_mode)
{
    start(sim::fm_chip::opl3);
    for (int channel = 0; channel < 18; channel++) {
        fm_set_instrument(channel, &organ);
        fm_note_on(channel, 40 + channel, 127);
    }
    fm_silence();
    for (int channel = 0; channel < 18; channel++) {
        const uint8_t bank = uint8_t(channel / 9), c = uint8_t(channel % 9);
        // Channel 17 gives bank 1, c 8 and modulator 2 + 16 = 18 (12h); the carrier is 3 further.
        const uint8_t modulator = uint8_t(c % 3 + 8 * (c / 3));
        const gfx::fm_pitch p = gfx::fm_pitch_of_note(40 + channel);
        // Equality with the block and the F-number's top bits alone means that key on is clear
        // while the pitch stays.
        EXPECT_EQ(sim::opl_register(bank, OPL_CHANNEL_KEY_BLOCK + c), p.block << 2 | p.fnumber >> 8)
            << "channel " << channel;
        for (uint8_t op : {modulator, uint8_t(modulator + 3)}) {
            // The low four bits are the release rate, and 15 is the fastest, so no note lingers
            // after its key off.
            EXPECT_EQ(sim::opl_register(bank, OPL_OPERATOR_SUSTAIN_RELEASE + op), 0x0F)
                << "channel " << channel;
            EXPECT_EQ(sim::opl_register(bank, OPL_OPERATOR_LEVEL + op), OPL_MAX_ATTENUATION)
                << "channel " << channel;
        }
    }
    // This also leaves channel 3 sounding, so the shutdown below has a key to release.
    EXPECT_EQ(fm_note_on(3, 60, 100), 0) << "playable again after silence";
    sound_shutdown();
    EXPECT_EQ(sim::opl_register(0, OPL_CHANNEL_KEY_BLOCK + 3) & OPL_KEY_ON, 0);
    EXPECT_EQ(sim::opl_register(1, OPL3_MODE), 0) << "an OPL2 program finds the chip as it expects";
    EXPECT_EQ(sim::opl_register(0, OPL_TEST), 0);
}

}  // namespace

// The music player on the simulated PC's OPL2 and OPL3, its tick run by
// the test a millisecond at a time: the notes keyed on and off and when
// (read back from the register writes), for songs with a tempo change, two
// tracks, overlapping notes, more notes than channels and a loop; the
// pitch heard against the MIDI notes; the levels for the volumes; silence
// at a stop and at sound_shutdown.
#include <gfx/sound.h>
#include <gfx/sound_files.h>
#include <gfx/sound_fm.h>
#include <gfx/sound_music.h>
#include <gfx/sound_music_bank.h>
#include <platform/pc.h>
#include <sim/sim.h>
#include <tests/sound_files/sound_file_bytes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A key going on or off on an OPL channel, `key` the MIDI key of program
// 0 (the bank's piano) the channel's pitch is.
struct heard {
    uint32_t ms;
    int channel;
    bool on;
    int key;
    bool operator==(const heard &o) const
    {
        return ms == o.ms && channel == o.channel && on == o.on && key == o.key;
    }
};

std::ostream &operator<<(std::ostream &os, const heard &h)
{
    return os << "{" << h.ms << " ms, ch " << h.channel << (h.on ? " on " : " off ") << h.key << "}";
}

double key_hz(double key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }
double channel_hz(uint16_t fnumber, uint8_t block)
{
    return fnumber * double(gfx::opl_sample_hz) / std::ldexp(1.0, 20 - block);
}
int piano_key_of(double hz)
{
    return int(std::lround(69 + 12 * std::log2(hz / 440.0))) - gfx::gm_melodic[0].note;
}

// A song of events given in milliseconds.
struct song_table {
    std::vector<midi_event> events;
    midi_song song;
    song_table(std::initializer_list<midi_event> list, uint32_t duration_ms)
        : events(list)
    {
        for (midi_event &e : events)
            e.time_us *= 1000;
        song = midi_song{0, 1, 96, duration_ms * 1000, uint32_t(events.size()), events.data()};
    }
};

class music : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::reset();
        sim::drive_timer();
        sim::set_blaster(nullptr);
        sound_shutdown();
    }
    void TearDown() override
    {
        music_stop();
        sound_shutdown();
    }

    static void start(sim::fm_chip chip)
    {
        sim::sound_settings s = sim::sound_card_settings(sim::sound_card::sb16);
        s.opl = chip;
        sim::set_sound(s);
        sound_init();
    }

    // The keys going on and off in the OPL writes since `from`, at `ms`;
    // a channel's F-number low byte is followed as it is written.
    void listen(size_t from, uint32_t ms)
    {
        const auto &all = sim::opl_writes();
        for (size_t i = from; i < all.size(); i++) {
            const sim::opl_write &w = all[i];
            const int c = w.reg & 0x0F;
            if ((w.reg & 0xF0) == 0xA0 && c < 9)
                fnumber_low[w.bank * 9 + c] = w.value;
            if ((w.reg & 0xF0) != 0xB0 || c >= 9)
                continue;
            const int channel = w.bank * 9 + c;
            const bool on = w.value & 0x20;
            if (on == keyed[channel])
                continue;
            keyed[channel] = on;
            if (on)
                key[channel] = piano_key_of(channel_hz(uint16_t((w.value & 3) << 8 | fnumber_low[channel]),
                                                       uint8_t(w.value >> 2 & 7)));
            timeline.push_back(heard{ms, channel, on, key[channel]});
        }
    }

    // Ticks of 1 ms from now to `ms`.
    void play_to(uint32_t ms)
    {
        for (; now_ms < ms; now_ms++) {
            const size_t before = sim::opl_writes().size();
            gfx::music_tick(1000);
            listen(before, now_ms + 1);
        }
    }

    std::vector<heard> play(const midi_song *song, uint32_t ms, int loop = 0)
    {
        EXPECT_EQ(music_play(song, loop), 0);
        play_to(ms);
        return timeline;
    }

    uint32_t now_ms = 0;
    uint8_t fnumber_low[18] = {};
    bool keyed[18] = {};
    int key[18] = {};
    std::vector<heard> timeline;
};

// ---- when the notes sound ------------------------------------------------

TEST_F(music, plays_a_tempo_change_and_two_tracks_of_a_midi_file_at_their_times)
{
    struct case_ {
        const char *name;
        bytes file;
        std::vector<heard> expected;
    };
    const bytes quarter = {0x60};  // 96 ticks
    const case_ cases[] = {
        {"format 0, 120 bpm then 240 bpm",
         mthd(0, 1, 96) +
             mtrk(bytes{0x00} + tempo(500000) + bytes{0x00, 0x90, 60, 100} + quarter +
                  bytes{0x80, 60, 0, 0x00} + tempo(250000) + bytes{0x00, 0x90, 62, 100} + quarter +
                  bytes{0x80, 62, 0} + end_of_track),
         {{1, 0, true, 60}, {500, 0, false, 60}, {500, 1, true, 62}, {750, 1, false, 62}}},
        {"format 1, the tempo in track 0, notes in both",
         mthd(1, 2, 96) +
             mtrk(bytes{0x00} + tempo(1000000) + bytes{0x00, 0x90, 60, 100} + quarter + bytes{0x80, 60, 0} +
                  end_of_track) +
             mtrk(bytes{0x30, 0x91, 64, 100, 0x60, 0x81, 64, 0} + end_of_track),
         {{1, 0, true, 60}, {500, 1, true, 64}, {1000, 0, false, 60}, {1500, 1, false, 64}}},
    };
    for (const case_ &c : cases) {
        SetUp();
        start(sim::fm_chip::opl3);
        now_ms = 0;
        timeline.clear();
        for (bool &k : keyed)
            k = false;
        midi_song *song = load_midi_memory(c.file.data(), uint32_t(c.file.size()));
        ASSERT_NE(song, nullptr) << c.name;
        EXPECT_EQ(play(song, 2000), c.expected) << c.name;
        EXPECT_EQ(music_playing(), 0) << c.name << ": ended";
        music_stop();
        midi_song_free(song);
    }
}

// Nine notes on at once, two released, then three more: on an OPL2 the
// first two take the released channels (the one released first first) and
// the third the oldest sounding note's; an OPL3 has channels to spare.
TEST_F(music, shares_the_channels_stealing_the_oldest_released_then_the_oldest)
{
    std::initializer_list<midi_event> events = {
        {0, 0x90, 60, 100}, {1, 0x90, 61, 100},  {2, 0x90, 62, 100},  {3, 0x90, 63, 100},  {4, 0x90, 64, 100},
        {5, 0x90, 65, 100}, {6, 0x90, 66, 100},  {7, 0x90, 67, 100},  {8, 0x90, 68, 100},  {10, 0x80, 62, 0},
        {11, 0x90, 61, 0},  {12, 0x90, 70, 100}, {13, 0x90, 71, 100}, {14, 0x90, 72, 100}, {20, 0xB0, 123, 0},
    };
    struct case_ {
        sim::fm_chip chip;
        std::vector<heard> after_the_nine;
        size_t released_at_the_end;
    };
    const case_ cases[] = {
        {sim::fm_chip::opl2,
         {{10, 2, false, 62},
          {11, 1, false, 61},
          {12, 2, true, 70},
          {13, 1, true, 71},
          {14, 0, false, 60},
          {14, 0, true, 72}},
         9},
        {sim::fm_chip::opl3,
         {{10, 2, false, 62}, {11, 1, false, 61}, {12, 9, true, 70}, {13, 10, true, 71}, {14, 11, true, 72}},
         10},
    };
    for (const case_ &c : cases) {
        SetUp();
        start(c.chip);
        now_ms = 0;
        timeline.clear();
        for (bool &k : keyed)
            k = false;
        song_table t(events, 30);
        const std::vector<heard> all = play(&t.song, 30);
        ASSERT_GE(all.size(), 9u);
        for (int i = 0; i < 9; i++)
            EXPECT_EQ(all[i], (heard{uint32_t(i == 0 ? 1 : i), i, true, 60 + i}));
        std::vector<heard> rest(all.begin() + 9, all.end());
        // All notes off at 20 ms releases the rest.
        const size_t released = rest.size() - c.after_the_nine.size();
        for (size_t i = c.after_the_nine.size(); i < rest.size(); i++)
            EXPECT_FALSE(rest[i].on) << rest[i];
        rest.resize(c.after_the_nine.size());
        EXPECT_EQ(rest, c.after_the_nine) << (c.chip == sim::fm_chip::opl2 ? "OPL2" : "OPL3");
        EXPECT_EQ(released, c.released_at_the_end);
        music_stop();
    }
}

TEST_F(music, loops_from_the_start_at_the_song_s_end_until_stopped)
{
    start(sim::fm_chip::opl3);
    // Each pass at the end of the last (the tick that reaches the end plays
    // the start), on channels not used yet, released longest ago.
    song_table t({{0, 0x90, 60, 100}, {100, 0x80, 60, 0}, {150, 0x90, 64, 100}, {200, 0x80, 64, 0}}, 300);
    const std::vector<heard> expected = {
        {1, 0, true, 60},   {100, 0, false, 60}, {150, 1, true, 64}, {200, 1, false, 64},
        {300, 2, true, 60}, {400, 2, false, 60}, {450, 3, true, 64}, {500, 3, false, 64},
        {600, 4, true, 60}, {700, 4, false, 60}, {750, 5, true, 64}, {800, 5, false, 64},
    };
    EXPECT_EQ(play(&t.song, 850, 1), expected);
    EXPECT_EQ(music_playing(), 1);
    music_stop();
    EXPECT_EQ(music_playing(), 0);
}

TEST_F(music, without_a_loop_ends_at_the_song_s_end_and_a_long_tick_plays_everything_in_order)
{
    start(sim::fm_chip::opl2);
    song_table t({{0, 0x90, 60, 100}, {100, 0x80, 60, 0}, {150, 0x90, 64, 100}, {200, 0x80, 64, 0}}, 300);
    ASSERT_EQ(music_play(&t.song, 0), 0);
    const size_t before = sim::opl_writes().size();
    gfx::music_tick(5000000);  // all of it at once
    listen(before, 0);
    const std::vector<heard> expected = {
        {0, 0, true, 60}, {0, 0, false, 60}, {0, 1, true, 64}, {0, 1, false, 64}};
    EXPECT_EQ(timeline, expected);
    EXPECT_EQ(music_playing(), 0);
    const size_t after = sim::opl_writes().size();
    gfx::music_tick(1000);
    EXPECT_EQ(sim::opl_writes().size(), after) << "an ended song writes nothing";
}

// ---- silence ---------------------------------------------------------------

TEST_F(music, a_stop_or_sound_shutdown_leaves_every_channel_keyed_off_at_the_quietest)
{
    for (bool shutdown : {false, true}) {
        SetUp();
        start(sim::fm_chip::opl3);
        // A held chord on an organ (sustained) and a drum.
        song_table t({{0, 0xC0, 19, 0}, {0, 0x90, 60, 100}, {0, 0x90, 64, 100}, {0, 0x99, 36, 100}}, 10000);
        ASSERT_EQ(music_play(&t.song, 1), 0);
        gfx::music_tick(1000);
        int sounding = 0;
        for (int c = 0; c < 9; c++)
            sounding += (sim::opl_register(0, uint8_t(0xB0 + c)) & 0x20) != 0;
        ASSERT_EQ(sounding, 3);
        if (shutdown)
            sound_shutdown();
        else
            music_stop();
        EXPECT_EQ(music_playing(), 0);
        for (uint8_t bank = 0; bank < 2; bank++) {
            for (int c = 0; c < 9; c++)
                EXPECT_EQ(sim::opl_register(bank, uint8_t(0xB0 + c)) & 0x20, 0)
                    << "bank " << int(bank) << " ch " << c;
            for (uint8_t op : {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12, 0x03, 0x04, 0x05, 0x0B,
                               0x0C, 0x0D, 0x13, 0x14, 0x15})
                EXPECT_EQ(sim::opl_register(bank, uint8_t(0x40 + op)) & 0x3F, 0x3F) << "operator " << int(op);
        }
        const size_t after = sim::opl_writes().size();
        gfx::music_tick(1000);
        EXPECT_EQ(sim::opl_writes().size(), after) << (shutdown ? "shutdown" : "stop");
    }
}

TEST_F(music, refuses_without_an_fm_chip_or_a_song)
{
    song_table t({{0, 0x90, 60, 100}}, 100);
    start(sim::fm_chip::none);
    EXPECT_EQ(music_play(&t.song, 0), -1);
    EXPECT_EQ(music_playing(), 0);
    sound_shutdown();
    start(sim::fm_chip::opl2);
    EXPECT_EQ(music_play(nullptr, 0), -1);
    EXPECT_EQ(music_playing(), 0);
}

// ---- pitch, levels, sides ----------------------------------------------

// Every program whose carrier's frequency multiple is a power of two (its
// pitch heard is the carrier's), at keys across the range, and a pitch bend
// either way on a sounding note (retuned, not attacked again).
TEST_F(music, the_pitch_heard_is_within_1_percent_of_the_midi_note_and_bends_2_semitones)
{
    start(sim::fm_chip::opl3);
    static const double multiple[16] = {0.5, 1, 2, 3, 4, 5, 6, 7, 8, 8, 10, 10, 12, 12, 15, 15};
    int checked = 0;
    for (int program = 0; program < gfx::gm_programs; program++) {
        const double m = multiple[gfx::gm_melodic[program].fm.carrier_character & 0x0F];
        if (m != 0.5 && m != 1 && m != 2 && m != 4 && m != 8)
            continue;
        for (int key : {36, 60, 84}) {
            song_table t({{0, 0xC0, uint8_t(program), 0}, {0, 0x90, uint8_t(key), 100}}, 100);
            ASSERT_EQ(music_play(&t.song, 0), 0);
            gfx::music_tick(1000);
            const uint8_t b0 = sim::opl_register(0, 0xB0);
            const double hz =
                channel_hz(uint16_t((b0 & 3) << 8 | sim::opl_register(0, 0xA0)), uint8_t(b0 >> 2 & 7));
            EXPECT_NEAR(hz * m / key_hz(key), 1.0, 0.01) << "program " << program << " key " << key;
            checked++;
        }
    }
    EXPECT_GT(checked, 3 * 100) << "most of the bank";

    for (int bend : {0x3FFF, 0x0000, 0x2000}) {
        song_table t({{0, 0x90, 69, 100}, {10, 0xE0, uint8_t(bend & 0x7F), uint8_t(bend >> 7)}}, 100);
        ASSERT_EQ(music_play(&t.song, 0), 0);
        gfx::music_tick(1000);
        const size_t before = sim::opl_writes().size();
        gfx::music_tick(10000);
        for (size_t i = before; i < sim::opl_writes().size(); i++)
            if (sim::opl_writes()[i].reg == 0xB0)
                EXPECT_TRUE(sim::opl_writes()[i].value & 0x20) << "a bend does not key off";
        const uint8_t b0 = sim::opl_register(0, 0xB0);
        const double hz =
            channel_hz(uint16_t((b0 & 3) << 8 | sim::opl_register(0, 0xA0)), uint8_t(b0 >> 2 & 7));
        const double semitones = (bend - 8192) / 4096.0;
        EXPECT_NEAR(hz * 0.5 / key_hz(69 + semitones), 1.0, 0.01) << "bend " << bend;
    }
}

// The carrier's level above the instrument's, in 0.75 dB steps, for the
// note's velocity with the channel volume, expression and music_volume,
// set before the note and while it sounds.
TEST_F(music, the_velocity_channel_volume_expression_and_music_volume_set_the_level)
{
    struct case_ {
        uint8_t velocity, volume, expression;
        int music;
        int steps;
    };
    const case_ cases[] = {
        {127, 127, 127, 256, 0}, {127, 64, 127, 256, 16}, {127, 127, 64, 256, 16}, {127, 127, 127, 128, 16},
        {64, 64, 127, 256, 32},  {127, 0, 127, 256, 63},  {127, 127, 127, 0, 63},  {127, 127, 127, 999, 0},
    };
    start(sim::fm_chip::opl2);
    const uint8_t piano_level = gfx::gm_melodic[0].fm.carrier_level & 0x3F;
    for (const case_ &c : cases) {
        for (bool while_sounding : {false, true}) {
            std::vector<midi_event> events = {{0, 0xB0, 7, c.volume}, {0, 0xB0, 11, c.expression}};
            if (while_sounding)
                events.insert(events.begin(), {0, 0x90, 60, c.velocity});
            else
                events.push_back({0, 0x90, 60, c.velocity});
            midi_song song{0, 1, 96, 100000, uint32_t(events.size()), events.data()};
            music_volume(while_sounding ? 256 : c.music);
            ASSERT_EQ(music_play(&song, 0), 0);
            gfx::music_tick(1000);
            music_volume(c.music);
            gfx::music_tick(1000);
            const int steps = std::min(63, piano_level + c.steps);
            EXPECT_EQ(sim::opl_register(0, 0x43) & 0x3F, steps)
                << "velocity " << int(c.velocity) << " volume " << int(c.volume) << " expression "
                << int(c.expression) << " music " << c.music << (while_sounding ? " while sounding" : "");
            music_stop();
        }
    }
    music_volume(256);
}

// The program's instrument on the channel, the percussion's on channel 10,
// and an OPL3's sides by the pan.
TEST_F(music, takes_the_program_s_or_the_drum_s_instrument_and_an_opl3_s_sides_by_the_pan)
{
    struct case_ {
        sim::fm_chip chip;
        uint8_t pan;
        uint8_t sides;
    };
    const case_ cases[] = {{sim::fm_chip::opl3, 0, 0x10},
                           {sim::fm_chip::opl3, 64, 0x30},
                           {sim::fm_chip::opl3, 127, 0x20},
                           {sim::fm_chip::opl2, 0, 0x00}};
    for (const case_ &c : cases) {
        SetUp();
        start(c.chip);
        song_table t({{0, 0xC0, 40, 0}, {0, 0xB0, 10, c.pan}, {0, 0x90, 60, 100}, {1, 0x99, 38, 100}}, 100);
        ASSERT_EQ(music_play(&t.song, 0), 0);
        gfx::music_tick(3000);
        const gfx::gm_instrument &violin = gfx::gm_melodic[40];
        const gfx::gm_instrument &snare = gfx::gm_percussion[38 - gfx::gm_first_drum_key];
        EXPECT_EQ(sim::opl_register(0, 0x20), violin.fm.modulator_character);
        EXPECT_EQ(sim::opl_register(0, 0x23), violin.fm.carrier_character);
        EXPECT_EQ(sim::opl_register(0, 0xC0), (violin.fm.feedback_connection & 0x0F) | c.sides) << int(c.pan);
        EXPECT_EQ(sim::opl_register(0, 0x21), snare.fm.modulator_character);
        EXPECT_EQ(sim::opl_register(0, 0x64), snare.fm.carrier_attack_decay);
        const uint8_t b1 = sim::opl_register(0, 0xB1);
        const double hz =
            channel_hz(uint16_t((b1 & 3) << 8 | sim::opl_register(0, 0xA1)), uint8_t(b1 >> 2 & 7));
        EXPECT_NEAR(hz / key_hz(snare.note), 1.0, 0.01) << "the drum at its note";
        music_stop();
    }
}

}  // namespace

// FM notes on the OPL: instruments written to a channel's two operators,
// notes keyed on at their F-number and block with the velocity on the
// carrier's level, keyed off at the same pitch (so that the release
// sounds the note), and silence.
#include "sound_fm.h"
#include "sound.h"
#include "sound_parts.h"

#include <platform/pc/opl.h>

namespace {

constexpr uint8_t most_channels = 2 * OPL_CHANNELS;
constexpr uint8_t fastest_release = 0x0F;  // sustain level 0, release rate 15
constexpr uint8_t attenuation_bits = OPL_MAX_ATTENUATION;

// What a note needs of each channel: the instrument's levels (KSL and
// total level) and connection, and the key/block register as last
// written, for the key off.
struct channel_state {
    uint8_t modulator_level, carrier_level;
    bool additive;
    uint8_t key_block;
    uint8_t feedback_connection;  // the instrument's C0h bits 0-3
};

channel_state channels[most_channels];

// Operator offsets: channel c of a bank has its modulator at
// c % 3 + 8 * (c / 3) and its carrier 3 above.
uint8_t modulator_of(uint8_t channel) { return uint8_t(channel % 3 + 8 * (channel / 3)); }

struct place {
    uint8_t bank, channel, modulator, carrier;
};

// Where a channel the chip has is.
place place_at(int channel)
{
    place p;
    p.bank = uint8_t(channel / OPL_CHANNELS);
    p.channel = uint8_t(channel % OPL_CHANNELS);
    p.modulator = modulator_of(p.channel);
    p.carrier = uint8_t(p.modulator + 3);
    return p;
}

// False for a channel the chip found does not have.
bool place_of(int channel, place &p)
{
    if (channel < 0 || channel >= fm_channels())
        return false;
    p = place_at(channel);
    return true;
}

void write_operators(const place &p, uint8_t reg, uint8_t modulator_value, uint8_t carrier_value)
{
    gfx::opl_write(p.bank, uint8_t(reg + p.modulator), modulator_value);
    gfx::opl_write(p.bank, uint8_t(reg + p.carrier), carrier_value);
}

// The level with `extra` 0.75 dB steps more attenuation, KSL kept.
uint8_t attenuated(uint8_t level, uint8_t extra)
{
    const unsigned total = (level & attenuation_bits) + extra;
    return uint8_t((level & OPL_LEVEL_KSL) | (total > attenuation_bits ? attenuation_bits : total));
}

// The velocity on the carrier's level, and the modulator's when it is
// heard too: in FM it only shapes the timbre, and keeps the instrument's.
void write_levels(const place &p, const channel_state &c, int velocity)
{
    const uint8_t extra = gfx::fm_velocity_attenuation(velocity);
    if (c.additive)
        gfx::opl_write(p.bank, uint8_t(OPL_OPERATOR_LEVEL + p.modulator),
                       attenuated(c.modulator_level, extra));
    gfx::opl_write(p.bank, uint8_t(OPL_OPERATOR_LEVEL + p.carrier), attenuated(c.carrier_level, extra));
}

void write_pitch(const place &p, channel_state &c, gfx::fm_pitch pitch, uint8_t key)
{
    gfx::opl_write(p.bank, uint8_t(OPL_CHANNEL_FNUMBER_LOW + p.channel), uint8_t(pitch.fnumber & 0xFF));
    c.key_block = uint8_t(key | pitch.block << 2 | pitch.fnumber >> 8);
    gfx::opl_write(p.bank, uint8_t(OPL_CHANNEL_KEY_BLOCK + p.channel), c.key_block);
}

}  // namespace

void gfx::fm_start()
{
    for (channel_state &c : channels)
        c = channel_state{};
    const uint8_t chip = sound_device()->opl;
    if (chip == 0)
        return;
    opl_write(0, OPL_TEST, OPL_WAVEFORM_SELECT);
    if (chip == 3) {
        opl_write(1, OPL3_MODE, OPL3_NEW);
        opl_write(1, OPL3_FOUR_OPERATOR, 0);
    }
}

void gfx::fm_end()
{
    fm_silence();
    const uint8_t chip = sound_device()->opl;
    if (chip == 3)
        opl_write(1, OPL3_MODE, 0);
    if (chip != 0)
        opl_write(0, OPL_TEST, 0);
}

extern "C" {

int fm_channels(void)
{
    const uint8_t chip = sound_device()->opl;
    return chip == 3 ? most_channels : chip == 2 ? OPL_CHANNELS : 0;
}

int fm_set_instrument(int channel, const fm_instrument *instrument)
{
    place p;
    if (instrument == nullptr || !place_of(channel, p))
        return -1;
    const fm_instrument &i = *instrument;
    write_operators(p, OPL_OPERATOR_CHARACTER, i.modulator_character, i.carrier_character);
    write_operators(p, OPL_OPERATOR_LEVEL, i.modulator_level, i.carrier_level);
    write_operators(p, OPL_OPERATOR_ATTACK_DECAY, i.modulator_attack_decay, i.carrier_attack_decay);
    write_operators(p, OPL_OPERATOR_SUSTAIN_RELEASE, i.modulator_sustain_release, i.carrier_sustain_release);
    write_operators(p, OPL_OPERATOR_WAVEFORM, i.modulator_waveform, i.carrier_waveform);
    // In OPL3 mode a channel sounds only on the sides bits 4-5 name: both.
    const uint8_t sides = sound_device()->opl == 3 ? OPL3_CHANNEL_LEFT_RIGHT : 0;
    gfx::opl_write(p.bank, uint8_t(OPL_CHANNEL_FEEDBACK + p.channel),
                   uint8_t((i.feedback_connection & 0x0F) | sides));
    channel_state &c = channels[channel];
    c.modulator_level = i.modulator_level;
    c.carrier_level = i.carrier_level;
    c.additive = i.feedback_connection & OPL_CONNECTION_ADDITIVE;
    c.feedback_connection = uint8_t(i.feedback_connection & 0x0F);
    return 0;
}

int fm_note_on(int channel, int midi_note, int velocity)
{
    if (velocity == 0)
        return fm_note_off(channel);
    const gfx::fm_pitch pitch = gfx::fm_pitch_of_note(midi_note);
    if (pitch.fnumber == 0)
        return -1;
    return gfx::fm_key_on(channel, pitch, velocity);
}

int fm_note_off(int channel)
{
    place p;
    if (!place_of(channel, p))
        return -1;
    channel_state &c = channels[channel];
    c.key_block = uint8_t(c.key_block & ~OPL_KEY_ON);
    gfx::opl_write(p.bank, uint8_t(OPL_CHANNEL_KEY_BLOCK + p.channel), c.key_block);
    return 0;
}

// The release made the fastest and the level the quietest before the key
// off, so that what was playing stops at once, not by its own release.
void fm_silence(void)
{
    const int count = fm_channels();
    for (int channel = 0; channel < count; channel++) {
        const place p = place_at(channel);
        write_operators(p, OPL_OPERATOR_SUSTAIN_RELEASE, fastest_release, fastest_release);
        write_operators(p, OPL_OPERATOR_LEVEL, OPL_MAX_ATTENUATION, OPL_MAX_ATTENUATION);
        channels[channel].key_block = uint8_t(channels[channel].key_block & ~OPL_KEY_ON);
        gfx::opl_write(p.bank, uint8_t(OPL_CHANNEL_KEY_BLOCK + p.channel), channels[channel].key_block);
    }
}
}

int gfx::fm_key_on(int channel, fm_pitch pitch, int velocity)
{
    place p;
    if (!place_of(channel, p) || velocity < 0 || velocity > 127 || pitch.fnumber == 0)
        return -1;
    channel_state &c = channels[channel];
    // Keyed off first, so that a note on a sounding channel attacks again.
    if (c.key_block & OPL_KEY_ON)
        gfx::opl_write(p.bank, uint8_t(OPL_CHANNEL_KEY_BLOCK + p.channel),
                       uint8_t(c.key_block & ~OPL_KEY_ON));
    write_levels(p, c, velocity);
    write_pitch(p, c, pitch, OPL_KEY_ON);
    return 0;
}

int gfx::fm_set_velocity(int channel, int velocity)
{
    place p;
    if (!place_of(channel, p) || velocity < 0 || velocity > 127)
        return -1;
    write_levels(p, channels[channel], velocity);
    return 0;
}

int gfx::fm_retune(int channel, fm_pitch pitch)
{
    place p;
    if (!place_of(channel, p) || pitch.fnumber == 0)
        return -1;
    channel_state &c = channels[channel];
    write_pitch(p, c, pitch, uint8_t(c.key_block & OPL_KEY_ON));
    return 0;
}

int gfx::fm_set_sides(int channel, uint8_t sides)
{
    place p;
    if (!place_of(channel, p))
        return -1;
    if (sound_device()->opl == 3)
        gfx::opl_write(p.bank, uint8_t(OPL_CHANNEL_FEEDBACK + p.channel),
                       uint8_t(channels[channel].feedback_connection | (sides & OPL3_CHANNEL_LEFT_RIGHT)));
    return 0;
}

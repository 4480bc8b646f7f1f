// The Sound Blaster's DSP and mixer: the reset handshake (a pulse of at
// least 3 us at base+6, then AAh at base+Ah 20 us after it falls, shown by
// bit 7 of base+Eh), commands with their bytes at base+Ch, the version
// query, the speaker, the rate (40h, and 41h on the SB16), and the DMA
// outputs (14h, 1Ch with 48h's length, 90h, and the SB16's B0h-CFh): the
// samples fetched from the DMA channel at the rate, in the machine's time,
// a block's end raising the card's IRQ until it is acknowledged (base+Eh
// for 8-bit, base+Fh for 16-bit output).  The SB Pro plays stereo while
// mixer register 0Eh's bit 1 is set; the SB16 names its IRQ and DMA
// channels in mixer registers 80h and 81h.  A silent card holds its ports
// at 00h and never answers.
#include "machine.h"

#include <cstring>

namespace sim {

namespace {

constexpr uint64_t reset_pulse_us = 3, reset_answer_us = 20;
constexpr uint8_t pro_stereo_register = 0x0E, pro_stereo_bit = 0x02;
constexpr uint8_t dsp_speaker_answer_on = 0xFF;
constexpr uint32_t time_constant_clock = 1000000;
constexpr uint8_t command_group = 0xF0;
constexpr uint8_t no_command = 0;

dsp_state &dsp() { return state.sound.dsp; }
const sound_settings &card() { return state.sound.settings; }
bool is_sb16() { return card().card == sound_card::sb16; }

uint16_t version_of(sound_card c)
{
    switch (c) {
    case sound_card::sb20: return 0x0201;
    case sound_card::sb_pro: return 0x0302;
    case sound_card::sb16: return 0x0405;
    default: return 0;
    }
}

bool has_mixer() { return card().card == sound_card::sb_pro || is_sb16(); }

void set_irq_line()
{
    if (dsp().irq8 || dsp().irq16)
        raise_irq(card().irq);
    else
        lower_irq(card().irq);
}

uint8_t irq_select_bits(uint8_t irq)
{
    switch (irq) {
    case 2: return 1;
    case 5: return 2;
    case 7: return 4;
    case 10: return 8;
    default: return 0;
    }
}

void mixer_reset()
{
    std::memset(dsp().mixer, 0, sizeof dsp().mixer);
    if (is_sb16()) {
        dsp().mixer[SB_MIXER_IRQ_SELECT] = irq_select_bits(card().irq);
        dsp().mixer[SB_MIXER_DMA_SELECT] = uint8_t(1 << card().dma | 1 << card().high_dma);
    }
}

// The DSP's own reset: what it plays stops, its answers are dropped.
void dsp_reset()
{
    dsp_state &d = dsp();
    d.answers.clear();
    d.command = no_command;
    d.speaker = false;
    d.output = dsp_output{};
    d.irq8 = d.irq16 = false;
    d.time_constant = 0;
    d.output_rate = 0;
    d.rate_from_41h = false;
    d.block_length = 0;
    set_irq_line();
}

uint32_t time_constant_rate() { return time_constant_clock / (256 - dsp().time_constant); }

bool pro_stereo()
{
    return card().card == sound_card::sb_pro && (dsp().mixer[pro_stereo_register] & pro_stereo_bit);
}

void start_output(bool sixteen_bit, bool auto_init, bool stereo, bool is_signed, uint32_t length,
                  uint32_t rate)
{
    dsp_catch_up();
    dsp_output &o = dsp().output;
    o = dsp_output{true,   auto_init, sixteen_bit,          stereo, is_signed, false, false, length,
                   length, rate,      sound_microseconds(), 0};
    played_sound &p = state.sound.played;
    if (p.rate == 0) {
        p.rate = rate;
        p.channels = stereo ? 2 : 1;
    }
}

// The classic commands: 8-bit unsigned, at the time constant's rate (half
// of it per channel in the Pro's stereo).
void start_classic(bool auto_init, uint32_t length)
{
    const bool stereo = pro_stereo();
    start_output(false, auto_init, stereo, false, length, time_constant_rate() / (stereo ? 2 : 1));
}

void start_sb16(uint8_t command, uint8_t mode, uint32_t length)
{
    const bool stereo = mode & SB_DSP_MODE_STEREO;
    const uint32_t rate = dsp().rate_from_41h ? dsp().output_rate : time_constant_rate() / (stereo ? 2 : 1);
    start_output((command & command_group) == SB_DSP_DMA16_OUTPUT, command & SB_DSP_OUTPUT_AUTO, stereo,
                 mode & SB_DSP_MODE_SIGNED, length, rate);
}

uint8_t bytes_after(uint8_t command)
{
    switch (command) {
    case SB_DSP_TIME_CONSTANT: return 1;
    case SB_DSP_OUTPUT_RATE:
    case SB_DSP_DMA8_SINGLE:
    case SB_DSP_BLOCK_SIZE: return 2;
    default: break;
    }
    if (is_sb16() &&
        ((command & command_group) == SB_DSP_DMA16_OUTPUT || (command & command_group) == SB_DSP_DMA8_OUTPUT))
        return 3;
    return 0;
}

void run_command()
{
    dsp_state &d = dsp();
    const uint8_t c = d.command;
    const uint32_t word = uint32_t(d.bytes[0] | d.bytes[1] << 8);
    d.command = no_command;
    dsp_catch_up();
    switch (c) {
    case SB_DSP_VERSION: {
        const uint16_t v = version_of(card().card);
        d.answers.push_back(uint8_t(v >> 8));
        d.answers.push_back(uint8_t(v));
        return;
    }
    case SB_DSP_SPEAKER_ON: d.speaker = true; return;
    case SB_DSP_SPEAKER_OFF: d.speaker = false; return;
    case SB_DSP_SPEAKER_STATUS: d.answers.push_back(d.speaker ? dsp_speaker_answer_on : 0); return;
    case SB_DSP_TIME_CONSTANT:
        d.time_constant = d.bytes[0];
        d.rate_from_41h = false;
        return;
    case SB_DSP_OUTPUT_RATE:
        if (is_sb16()) {
            d.output_rate = uint32_t(d.bytes[0] << 8 | d.bytes[1]);  // high byte first
            d.rate_from_41h = true;
        }
        return;
    case SB_DSP_BLOCK_SIZE: d.block_length = uint16_t(word); return;
    case SB_DSP_DMA8_SINGLE: start_classic(false, word + 1); return;
    case SB_DSP_DMA8_AUTO: start_classic(true, d.block_length + 1u); return;
    case SB_DSP_DMA8_HIGH_AUTO: start_classic(true, d.block_length + 1u); return;
    case SB_DSP_DMA8_HIGH_SINGLE: start_classic(false, d.block_length + 1u); return;
    case SB_DSP_PAUSE_DMA8:
    case SB_DSP_PAUSE_DMA16: d.output.paused = true; return;
    case SB_DSP_CONTINUE_DMA8:
    case SB_DSP_CONTINUE_DMA16:
        if (d.output.paused) {
            d.output.paused = false;
            d.output.start_us = sound_microseconds();
            d.output.frames_done = 0;
        }
        return;
    case SB_DSP_EXIT_AUTO8:
    case SB_DSP_EXIT_AUTO16: d.output.last_block = true; return;
    default: break;
    }
    if (bytes_after(c) == 3)
        start_sb16(c, d.bytes[0], uint32_t(d.bytes[1] | d.bytes[2] << 8) + 1);
    // Other commands are taken and do nothing, as a DSP ignores those it has not.
}

void command_byte(uint8_t value)
{
    dsp_state &d = dsp();
    if (d.command == no_command) {
        d.command = value;
        d.bytes_needed = bytes_after(value);
        d.bytes_got = 0;
    } else {
        d.bytes[d.bytes_got++] = value;
    }
    if (d.bytes_got == d.bytes_needed)
        run_command();
}

void reset_write(uint8_t value)
{
    dsp_state &d = dsp();
    const bool high = value & 1;
    const uint64_t now = sound_microseconds();
    if (high && !d.reset_high) {
        d.reset_raised_us = now;
        d.answer_due = false;
    } else if (!high && d.reset_high && now - d.reset_raised_us >= reset_pulse_us) {
        dsp_reset();
        d.answer_due = true;
        d.answer_due_us = now + reset_answer_us;
    }
    d.reset_high = high;
}

void bring_in_the_reset_answer()
{
    dsp_state &d = dsp();
    if (d.answer_due && sound_microseconds() >= d.answer_due_us) {
        d.answer_due = false;
        d.answers.push_back(SB_RESET_READY);
    }
}

int16_t sample_value(uint16_t raw)
{
    const dsp_output &o = dsp().output;
    if (o.sixteen_bit)
        return int16_t(o.is_signed ? raw : raw - 0x8000);
    return int16_t((o.is_signed ? int8_t(raw) : int(raw) - 0x80) * 256);
}

void block_end()
{
    dsp_state &d = dsp();
    dsp_output &o = d.output;
    (o.sixteen_bit ? d.irq16 : d.irq8) = true;
    if (o.sixteen_bit)
        d.mixer[SB_MIXER_IRQ_STATUS] |= 2;
    else
        d.mixer[SB_MIXER_IRQ_STATUS] |= 1;
    set_irq_line();
    if (o.auto_init && !o.last_block)
        o.left = o.length;
    else
        o.running = false;
}

// One frame: each channel's sample from the DMA channel; none while the
// channel is masked (the DSP waits, and the frame's time goes by silent).
void play_frame()
{
    dsp_output &o = dsp().output;
    const uint8_t channel = o.sixteen_bit ? card().high_dma : card().dma;
    const uint8_t channels = o.stereo ? 2 : 1;
    played_sound &p = state.sound.played;
    for (uint8_t i = 0; i < channels && o.running; i++) {
        uint16_t raw;
        if (!dma_transfer(channel, raw))
            return;
        const bool heard = dsp().speaker || is_sb16();
        p.samples.push_back(heard ? sample_value(raw) : 0);
        if (--o.left == 0)
            block_end();
    }
}

}  // namespace

void dsp_reset_card()
{
    dsp() = dsp_state{};
    mixer_reset();
    dsp_reset();
}

void dsp_catch_up()
{
    dsp_output &o = dsp().output;
    if (!o.running || o.paused || o.rate == 0)
        return;
    const uint64_t elapsed = sound_microseconds() - o.start_us;
    const uint64_t due = elapsed * o.rate / 1000000;
    while (o.running && o.frames_done < due) {
        o.frames_done++;
        play_frame();
    }
}

bool dsp_port_write(uint16_t port, uint8_t value)
{
    const sound_settings &s = card();
    if (s.card == sound_card::none || port < s.base || port >= s.base + SB_PORT_COUNT)
        return false;
    bus_cycle();
    if (s.card == sound_card::silent)
        return true;
    switch (port - s.base) {
    case SB_RESET: reset_write(value); break;
    case SB_WRITE: command_byte(value); break;
    case SB_MIXER_ADDRESS:
        if (has_mixer())
            dsp().mixer_index = value;
        break;
    case SB_MIXER_DATA:
        if (!has_mixer())
            break;
        if (dsp().mixer_index == SB_MIXER_RESET)
            mixer_reset();
        else if (dsp().mixer_index != SB_MIXER_IRQ_STATUS &&
                 !(is_sb16() &&
                   (dsp().mixer_index == SB_MIXER_IRQ_SELECT || dsp().mixer_index == SB_MIXER_DMA_SELECT)))
            dsp().mixer[dsp().mixer_index] = value;  // the jumpers' registers are the card's
        break;
    default: break;
    }
    return true;
}

bool dsp_port_read(uint16_t port, uint8_t &value)
{
    const sound_settings &s = card();
    if (s.card == sound_card::none || port < s.base || port >= s.base + SB_PORT_COUNT)
        return false;
    bus_cycle();
    value = 0;
    if (s.card == sound_card::silent)
        return true;
    dsp_state &d = dsp();
    bring_in_the_reset_answer();
    dsp_catch_up();
    value = 0xFF;  // ports the model does not have
    switch (port - s.base) {
    case SB_READ_DATA:
        value = d.answers.empty() ? 0 : d.answers.front();
        if (!d.answers.empty())
            d.answers.pop_front();
        break;
    case SB_WRITE: value = uint8_t(~SB_STATUS_BIT); break;  // never busy
    case SB_READ_STATUS:
        value = uint8_t(d.answers.empty() ? ~SB_STATUS_BIT : 0xFF);
        d.irq8 = false;
        d.mixer[SB_MIXER_IRQ_STATUS] &= uint8_t(~1);
        set_irq_line();
        break;
    case SB_ACK_16BIT:
        if (is_sb16()) {
            d.irq16 = false;
            d.mixer[SB_MIXER_IRQ_STATUS] &= uint8_t(~2);
            set_irq_line();
        }
        break;
    case SB_MIXER_ADDRESS:
        if (has_mixer())
            value = d.mixer_index;
        break;
    case SB_MIXER_DATA:
        if (has_mixer())
            value = d.mixer[d.mixer_index];
        break;
    default: break;
    }
    return true;
}

const played_sound &sound_played()
{
    dsp_catch_up();
    return state.sound.played;
}

bool dsp_speaker_on() { return dsp().speaker; }
uint16_t dsp_version() { return version_of(card().card); }

}  // namespace sim

// Digital audio in the background: a DMA buffer of two halves in
// conventional memory (dma_buffer.h: never across a 64 KB page), the 8237
// channel reading it over and over (single transfers, auto-init), the DSP
// playing a block of one half at a time and raising its IRQ at each
// block's end; the IRQ acknowledges the DSP, mixes the half the DMA has
// left (mixer_render, a scratch block at a time, copied in through the
// window), runs the background tick and ends the interrupt.  The half to
// mix is the one the DMA is not in, read from its count: finding it in the
// half mixed last means the card played on into a half still to be filled
// (an underrun, counted), and the mixing catches up with it; so does two
// BIOS ticks gone since the last IRQ, a stall of more than two halves,
// which the DMA's place alone may not show.
//
// The commands by card: the SB16 takes its rate in Hz (41h) and plays
// 16-bit signed stereo on its high DMA channel (B6h: auto-init, FIFO on;
// mode 30h) or, with no high channel, 8-bit unsigned mono (C6h, mode 00h);
// the DSP 2.00 and later and the Pro a time constant (40h) and the block's
// length (48h), then 8-bit auto-init (1Ch), or high-speed (90h) above
// 22,050 Hz where the DSP has it (2.01 and later); the DSP 1.x, which has
// no auto-init, a single-cycle block (14h) again at each IRQ.
#include "sound_playback.h"
#include "model.h"
#include "sound.h"
#include "sound_mixer.h"
#include "sound_parts.h"

#include <platform/dma_buffer.h>
#include <platform/hw.h>
#include <platform/irq_hook.h>
#include <platform/pc/bios.h>
#include <platform/pc/dma.h>
#include <platform/pc/pic.h>
#include <platform/pc/sb.h>

namespace {

constexpr uint32_t lowest_rate = 8000, highest_rate = 44100, classic_highest = 22050;
constexpr uint32_t halves_a_second = 50;  // a half of about 20 ms
constexpr uint32_t frame_granule = 8;
constexpr uint32_t scratch_frames = 256;
constexpr uint32_t time_constant_clock = 1000000;
constexpr uint8_t sb16_mode_signed_stereo = SB_DSP_MODE_SIGNED | SB_DSP_MODE_STEREO;
constexpr uint8_t sb16_mode_unsigned_mono = 0;
constexpr uint8_t pro_stereo_register = 0x0E, pro_stereo_bit = 0x02;
constexpr uint8_t cascade_irq = 2, cascade_redirected = 9;  // an AT's IRQ 2 arrives as IRQ 9
constexpr uint8_t spurious_line = PIC_LINES - 1;
constexpr uint16_t dsp_high_speed_version = 0x0201;
constexpr uint32_t bios_tick_us = 54925;  // 65,536 / 1,193,180 s

constexpr uint8_t page_ports[DMA_CHANNELS] = {DMA_PAGE0, DMA_PAGE1, DMA_PAGE2, DMA_PAGE3,
                                              DMA_PAGE4, DMA_PAGE5, DMA_PAGE6, DMA_PAGE7};

struct playback_state {
    bool running;
    bool sixteen_bit;   // the SB16's 16-bit stereo on its high channel
    bool single_cycle;  // the DSP 1.x: a block again at each IRQ
    uint8_t irq, channel;
    uint16_t base;
    uint32_t rate;
    uint32_t half_frames, half_bytes;
    uint8_t last_mixed;  // the half mixed last
    uint32_t tick_remainder;
    uint32_t bios_ticks;  // the BIOS's tick count at the last IRQ
    dma_buffer buffer;
};

playback_state play;
uint32_t wanted_rate = gfx::mixer_default_rate;
uint32_t underruns;
uint8_t scratch[scratch_frames * 4];

bool wide(uint8_t channel) { return channel >= DMA_CHANNELS_PER_CONTROLLER; }
uint16_t mask_port(uint8_t channel) { return wide(channel) ? DMA2_SINGLE_MASK : DMA1_SINGLE_MASK; }
uint16_t flip_flop_port(uint8_t channel)
{
    return wide(channel) ? DMA2_CLEAR_FLIP_FLOP : DMA1_CLEAR_FLIP_FLOP;
}
uint16_t address_port(uint8_t channel)
{
    const uint8_t n = channel & DMA_CHANNEL_BITS;
    return wide(channel) ? uint16_t(DMA2_ADDRESS4 + 4 * n) : uint16_t(DMA1_ADDRESS0 + 2 * n);
}
uint16_t count_port(uint8_t channel) { return uint16_t(address_port(channel) + (wide(channel) ? 2 : 1)); }

// The channel reading `bytes` at `linear` over and over, a transfer at a
// time (a 16-bit channel counts words, its address in words within its
// 128 KB page).
void program_dma(uint8_t channel, uint32_t linear, uint32_t bytes)
{
    const uint8_t n = channel & DMA_CHANNEL_BITS;
    const uint32_t units = wide(channel) ? bytes / 2 : bytes;
    const uint32_t address = wide(channel) ? linear >> 1 : linear;
    port_out8(mask_port(channel), uint8_t(DMA_MASK_SET | n));
    port_out8(flip_flop_port(channel), 0);
    port_out8(uint16_t(wide(channel) ? DMA2_MODE : DMA1_MODE),
              uint8_t(DMA_MODE_SINGLE | DMA_MODE_AUTO_INIT | DMA_MODE_READ | n));
    port_out8(address_port(channel), uint8_t(address));
    port_out8(address_port(channel), uint8_t(address >> 8));
    port_out8(page_ports[channel], uint8_t(linear >> 16));
    port_out8(count_port(channel), uint8_t(units - 1));
    port_out8(count_port(channel), uint8_t((units - 1) >> 8));
    port_out8(mask_port(channel), n);
}

// The transfers the channel has made into the buffer: its count read low
// then high, and again; when the high bytes differ the low one wrapped in
// between, and the second reading is the one that holds together.
uint32_t dma_position()
{
    const uint16_t port = count_port(play.channel);
    port_out8(flip_flop_port(play.channel), 0);
    const uint8_t low = port_in8(port), high = port_in8(port);
    const uint8_t low_again = port_in8(port), high_again = port_in8(port);
    const uint16_t count =
        high == high_again ? uint16_t(low | high << 8) : uint16_t(low_again | high_again << 8);
    const uint32_t units = wide(play.channel) ? play.buffer.bytes / 2 : play.buffer.bytes;
    const uint32_t left = uint32_t(count) + 1;  // FFFFh after the last: a whole buffer again
    return left >= units ? 0 : units - left;
}

void mix_half(uint8_t half)
{
    const gfx::mixer_format format = play.sixteen_bit ? gfx::MIXER_S16_STEREO : gfx::MIXER_U8_MONO;
    const uint32_t frame_bytes = play.sixteen_bit ? 4 : 1;
    uint32_t address = play.buffer.address + half * play.half_bytes;
    select_window();  // an IRQ finds the window register as anything had it
    for (uint32_t left = play.half_frames; left > 0;) {
        const uint32_t frames = left < scratch_frames ? left : scratch_frames;
        gfx::mixer_render(scratch, frames, format);
        window_copy_in(address, scratch, frames * frame_bytes);
        address += frames * frame_bytes;
        left -= frames;
    }
    play.last_mixed = half;
}

// The half's frames at the rate in microseconds, the remainders carried.
uint32_t half_microseconds()
{
    const uint32_t total = play.half_frames * 1000000u + play.tick_remainder;
    play.tick_remainder = total % play.rate;
    return total / play.rate;
}

void start_block()
{
    const uint32_t samples = play.sixteen_bit ? play.half_frames * 2 : play.half_frames;
    const uint16_t length = uint16_t(samples - 1);
    const uint16_t base = play.base;
    const uint16_t version = sound_device()->dsp_version;
    if (sound_device()->kind == SOUND_SB16) {
        gfx::dsp_write(base,
                       play.sixteen_bit
                           ? uint8_t(SB_DSP_DMA16_OUTPUT | SB_DSP_OUTPUT_AUTO | SB_DSP_OUTPUT_FIFO)
                           : uint8_t(SB_DSP_DMA8_OUTPUT | SB_DSP_OUTPUT_AUTO | SB_DSP_OUTPUT_FIFO));
        gfx::dsp_write(base, play.sixteen_bit ? sb16_mode_signed_stereo : sb16_mode_unsigned_mono);
    } else if (play.single_cycle) {
        gfx::dsp_write(base, SB_DSP_DMA8_SINGLE);
    } else {
        gfx::dsp_write(base, SB_DSP_BLOCK_SIZE);
        gfx::dsp_write(base, uint8_t(length));
        gfx::dsp_write(base, uint8_t(length >> 8));
        gfx::dsp_write(base,
                       play.rate > classic_highest && version >= dsp_high_speed_version
                           ? uint8_t(SB_DSP_DMA8_HIGH_AUTO)
                           : uint8_t(SB_DSP_DMA8_AUTO));
        return;
    }
    gfx::dsp_write(base, uint8_t(length));
    gfx::dsp_write(base, uint8_t(length >> 8));
}

// A spurious IRQ 7 or 15 (the PIC's own, with nothing in service) is no
// block's end, and gets no end of interrupt at its own PIC.
bool spurious(uint8_t irq)
{
    if ((irq & (PIC_LINES - 1)) != spurious_line)
        return false;
    const uint16_t command = irq < PIC_LINES ? PIC1_COMMAND : PIC2_COMMAND;
    port_out8(command, PIC_READ_ISR);
    const bool in_service = port_in8(command) >> spurious_line & 1;
    port_out8(command, PIC_READ_IRR);
    return !in_service;
}

int card_irq()
{
    if (spurious(play.irq)) {
        if (play.irq >= PIC_LINES)
            port_out8(PIC1_COMMAND, PIC_EOI);  // the cascade's was real
        return IRQ_DONE;
    }
    port_in8(uint16_t(play.base + (play.sixteen_bit ? SB_ACK_16BIT : SB_READ_STATUS)));
    if (play.single_cycle)
        start_block();
    const uint32_t position = dma_position();
    const uint32_t half_units = play.sixteen_bit ? play.half_bytes / 2 : play.half_bytes;
    const uint8_t half = position < half_units ? 1 : 0;  // the one the DMA is not in
    // Two BIOS ticks or more since the last IRQ (more than 55 ms, over two
    // halves) is a stall the DMA's place may not show: a whole buffer or
    // more played stale.
    const uint32_t ticks = peek32(gfx::bios_data_address(BDA_TICK_COUNT_OFFSET));
    const uint32_t ticks_gone = ticks - play.bios_ticks;
    play.bios_ticks = ticks;
    uint32_t elapsed = half_microseconds();
    if (half == play.last_mixed || (ticks_gone >= 2 && ticks_gone < 0x10000)) {
        underruns++;  // the DMA is in the half mixed last: it played the other one stale
        elapsed += half_microseconds();
        const uint32_t at_least =
            ticks_gone >= 2 && ticks_gone < 0x10000 ? (ticks_gone - 1) * bios_tick_us : 0;
        elapsed = elapsed > at_least ? elapsed : at_least;
    }
    mix_half(half);
    gfx::background_run(elapsed);
    irq_end(play.irq);
    return IRQ_DONE;
}

// The rate the card plays for `hz`, clamped: the SB16's own, the others'
// time constant's (mono).
uint32_t card_rate(uint32_t hz, uint8_t &time_constant)
{
    const sound_info &d = *sound_device();
    uint32_t highest = highest_rate;
    if (d.kind != SOUND_SB16 && d.dsp_version < dsp_high_speed_version)
        highest = classic_highest;
    hz = hz < lowest_rate ? lowest_rate : hz > highest ? highest : hz;
    const uint32_t divisor = (time_constant_clock + hz / 2) / hz;
    time_constant = uint8_t(256 - divisor);
    return d.kind == SOUND_SB16 ? hz : time_constant_clock / divisor;
}

uint32_t half_frames_at(uint32_t rate)
{
    const uint32_t frames = (rate + halves_a_second - 1) / halves_a_second;
    return (frames + frame_granule - 1) / frame_granule * frame_granule;
}

// The card's lines: BLASTER's IRQ 2 is the AT's 9; a DMA channel the card
// cannot have is none.
bool card_lines(uint8_t &irq, uint8_t &channel, bool &sixteen_bit)
{
    const sound_info &d = *sound_device();
    if (d.base == 0 || d.irq == SOUND_UNKNOWN || d.irq >= IRQ_LINES)
        return false;
    irq = d.irq == cascade_irq ? cascade_redirected : d.irq;
    sixteen_bit = d.kind == SOUND_SB16 && d.high_dma != SOUND_UNKNOWN && wide(d.high_dma);
    channel = sixteen_bit ? d.high_dma : d.dma;
    return channel != SOUND_UNKNOWN && channel < DMA_CHANNELS && (sixteen_bit || !wide(channel));
}

}  // namespace

bool gfx::playback_running() { return play.running; }
uint32_t gfx::playback_half_frames() { return play.running ? play.half_frames : 0; }

bool gfx::playback_start()
{
    if (play.running)
        return true;
    playback_state p = {};
    if (!card_lines(p.irq, p.channel, p.sixteen_bit))
        return false;
    const sound_info &d = *sound_device();
    uint8_t time_constant;
    p.base = d.base;
    p.rate = card_rate(wanted_rate, time_constant);
    p.single_cycle = d.kind != SOUND_SB16 && (d.dsp_version >> 8) < SB_DSP_MAJOR_SB2;
    p.half_frames = half_frames_at(p.rate);
    p.half_bytes = p.half_frames * (p.sixteen_bit ? 4 : 1);
    p.last_mixed = 1;  // both mixed below; the DMA starts in half 0
    if (dma_buffer_alloc(2 * p.half_bytes, &p.buffer) != 0)
        return false;
    if (!dsp_reset(p.base)) {
        dma_buffer_free(&p.buffer);
        return false;
    }
    const uint32_t interrupts = irq_disable();
    p.bios_ticks = peek32(bios_data_address(BDA_TICK_COUNT_OFFSET));
    play = p;
    mixer_set_rate(p.rate);
    mix_half(0);
    mix_half(1);
    irq_restore(interrupts);
    if (irq_hook(play.irq, card_irq) != 0) {
        dma_buffer_free(&play.buffer);
        play = playback_state{};
        return false;
    }
    play.running = true;
    program_dma(play.channel, play.buffer.linear, play.buffer.bytes);
    if (d.kind == SOUND_SB16) {
        dsp_write(play.base, SB_DSP_OUTPUT_RATE);
        dsp_write(play.base, uint8_t(play.rate >> 8));
        dsp_write(play.base, uint8_t(play.rate));
    } else {
        if (d.kind == SOUND_SB_PRO) {
            port_out8(uint16_t(play.base + SB_MIXER_ADDRESS), pro_stereo_register);
            const uint8_t output = port_in8(uint16_t(play.base + SB_MIXER_DATA));
            port_out8(uint16_t(play.base + SB_MIXER_DATA), uint8_t(output & ~pro_stereo_bit));
        }
        dsp_write(play.base, SB_DSP_SPEAKER_ON);
        dsp_write(play.base, SB_DSP_TIME_CONSTANT);
        dsp_write(play.base, time_constant);
    }
    start_block();
    background_to_card();
    return true;
}

void gfx::playback_stop()
{
    if (!play.running)
        return;
    dsp_reset(play.base);
    port_out8(mask_port(play.channel), uint8_t(DMA_MASK_SET | (play.channel & DMA_CHANNEL_BITS)));
    irq_unhook(play.irq);
    dma_buffer_free(&play.buffer);
    play = playback_state{};
    background_to_timer();
}

extern "C" {

uint32_t sound_set_rate(uint32_t hz)
{
    wanted_rate = hz;
    uint8_t time_constant;
    if (!play.running)
        return card_rate(hz, time_constant);
    gfx::playback_stop();
    gfx::playback_start();
    return play.rate;
}

uint32_t sound_rate(void) { return play.running ? play.rate : 0; }

uint32_t sound_underruns(void) { return underruns; }
}

void gfx::playback_count_from_zero() { underruns = 0; }

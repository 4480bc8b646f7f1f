// sound_init, sound_device and sound_shutdown: the card BLASTER names, or
// the first that answers at the usual bases, its IRQ and DMA channels, and
// the FM chip; and the card left silent at the end.
#include "sound.h"
#include "sound_mixer.h"
#include "sound_parts.h"
#include "sound_playback.h"

#include <platform/hw.h>
#include <platform/pc/dma.h>
#include <platform/pc/sb.h>
#include <stdlib.h>

namespace {

sound_info device;
bool exit_registered;

sound_kind kind_of(uint16_t version)
{
    const uint8_t major = uint8_t(version >> 8);
    return major >= SB_DSP_MAJOR_SB16 ? SOUND_SB16 : major == SB_DSP_MAJOR_PRO ? SOUND_SB_PRO : SOUND_SB;
}

uint16_t answering_version(uint16_t base) { return gfx::dsp_reset(base) ? gfx::dsp_version(base) : 0; }

// The lowest of `bits`' channels among `first`..`last`, or SOUND_UNKNOWN.
uint8_t lowest_bit(uint8_t bits, uint8_t first, uint8_t last)
{
    for (uint8_t b = first; b <= last; b++)
        if (bits >> b & 1)
            return b;
    return SOUND_UNKNOWN;
}

uint8_t irq_of_select(uint8_t bits)
{
    static const uint8_t irqs[] = {2, 5, 7, 10};  // bits 0-3 of mixer register 80h
    const uint8_t bit = lowest_bit(bits, 0, 3);
    return bit == SOUND_UNKNOWN ? SOUND_UNKNOWN : irqs[bit];
}

// What BLASTER says when the card was found where it says, and the SB16's
// mixer registers for what it leaves out.
void find_channels(const gfx::blaster_setting &b, bool at_blasters_base)
{
    device.irq = at_blasters_base && b.has_irq ? b.irq : SOUND_UNKNOWN;
    device.dma = at_blasters_base && b.has_dma ? b.dma : SOUND_UNKNOWN;
    device.high_dma = SOUND_UNKNOWN;
    if (device.kind != SOUND_SB16)
        return;
    device.high_dma = at_blasters_base && b.has_high_dma ? b.high_dma : SOUND_UNKNOWN;
    const uint8_t dma_bits = gfx::sb16_mixer_read(device.base, SB_MIXER_DMA_SELECT);
    if (device.irq == SOUND_UNKNOWN)
        device.irq = irq_of_select(gfx::sb16_mixer_read(device.base, SB_MIXER_IRQ_SELECT));
    if (device.dma == SOUND_UNKNOWN)
        device.dma = lowest_bit(dma_bits, 0, 3);
    if (device.high_dma == SOUND_UNKNOWN)
        device.high_dma = lowest_bit(dma_bits, 5, 7);
}

bool found_at(uint16_t base)
{
    const uint16_t version = answering_version(base);
    if (version == 0)
        return false;
    device.base = base;
    device.dsp_version = version;
    device.kind = kind_of(version);
    return true;
}

void find_card()
{
    const gfx::blaster_setting b = gfx::parse_blaster(getenv("BLASTER"));
    if (b.has_base && found_at(b.base)) {
        find_channels(b, true);
        return;
    }
    // 220h first, the factory's; 210h, which few cards had, last.
    for (uint16_t base = SB_DEFAULT_BASE; base <= SB_BASE_LAST + SB_BASE_STEP; base += SB_BASE_STEP) {
        const uint16_t at = base > SB_BASE_LAST ? uint16_t(SB_BASE_FIRST) : base;
        if (!(b.has_base && at == b.base) && found_at(at)) {
            find_channels(b, false);
            return;
        }
    }
}

void start_for_a_voice() { gfx::playback_start(); }

void mask_dma(uint8_t channel)
{
    if (channel == SOUND_UNKNOWN)
        return;
    if (channel < DMA_CHANNELS_PER_CONTROLLER)
        port_out8(DMA1_SINGLE_MASK, uint8_t(DMA_MASK_SET | channel));
    else
        port_out8(DMA2_SINGLE_MASK, uint8_t(DMA_MASK_SET | (channel & DMA_CHANNEL_BITS)));
}

}  // namespace

void (*gfx::music_at_shutdown)() = nullptr;

extern "C" {

int sound_init(void)
{
    // Registered before anything is found: the end then always finds the
    // card silent.
    if (!exit_registered && atexit(sound_shutdown) == 0)
        exit_registered = true;
    gfx::playback_stop();
    device = sound_info{};
    device.kind = SOUND_PC_SPEAKER;
    find_card();
    device.opl = gfx::opl_detect();
    gfx::fm_start();
    gfx::sound_end_writes_list();
    gfx::playback_count_from_zero();
    gfx::mixer_before_play = start_for_a_voice;
    return device.kind;
}

const sound_info *sound_device(void) { return &device; }

// The playback stops (its IRQ's vector and mask put back, its buffer
// given back) and the background tick with it; the DSP's reset stops
// whatever it plays and turns its speaker off; the DMA channels are masked
// as well, so that nothing is fetched for it.
void sound_shutdown(void)
{
    if (device.kind == SOUND_NONE)
        return;
    if (gfx::music_at_shutdown != nullptr)
        gfx::music_at_shutdown();
    gfx::mixer_before_play = nullptr;
    gfx::background_stop();
    gfx::playback_stop();
    if (device.base != 0) {
        gfx::dsp_reset(device.base);
        mask_dma(device.dma);
        mask_dma(device.high_dma);
    }
    gfx::fm_end();
    speaker_off();
    gfx::sound_end_writes_clear();
    device = sound_info{};
}
}

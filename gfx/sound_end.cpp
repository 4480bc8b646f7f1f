// What the program's end does to the sound hardware however it ends
// (irq_hook.h's end writes: also after _Exit, abort or a CPU fault, when
// sound_shutdown does not run): the card's DMA channels masked, its DSP
// reset (which stops its output and its IRQs; the pulse held 3 us), and
// every FM channel keyed off, in both banks of an OPL3, which is put back
// in OPL2 mode.  sound_init lists them for what it found; sound_shutdown,
// which does all of that and more itself, clears the list.
#include "sound.h"
#include "sound_playback.h"

#include <platform/irq_hook.h>
#include <platform/pc/dma.h>
#include <platform/pc/opl.h>
#include <platform/pc/sb.h>

namespace {

constexpr uint8_t reset_pulse_reads = 8;
constexpr uint8_t opl_key_register = 0xB0;

struct end_list {
    irq_end_write writes[IRQ_END_WRITES];
    uint8_t count;

    void add(uint16_t port, uint8_t value, uint8_t settle)
    {
        if (count < IRQ_END_WRITES)
            writes[count++] = irq_end_write{port, value, settle};
    }
    void mask(uint8_t channel)
    {
        if (channel == SOUND_UNKNOWN || channel >= DMA_CHANNELS)
            return;
        if (channel < DMA_CHANNELS_PER_CONTROLLER)
            add(DMA1_SINGLE_MASK, uint8_t(DMA_MASK_SET | channel), 0);
        else
            add(DMA2_SINGLE_MASK, uint8_t(DMA_MASK_SET | (channel & DMA_CHANNEL_BITS)), 0);
    }
    void opl(uint8_t bank, uint8_t reg, uint8_t value, bool opl3)
    {
        add(bank ? OPL3_ADDRESS_HIGH : OPL_ADDRESS, reg, opl3 ? OPL3_WAIT_READS : OPL_ADDRESS_WAIT_READS);
        add(bank ? OPL3_DATA_HIGH : OPL_DATA, value, opl3 ? OPL3_WAIT_READS : OPL_DATA_WAIT_READS);
    }
};

}  // namespace

void gfx::sound_end_writes_list()
{
    const sound_info &d = *sound_device();
    end_list list = {};
    list.mask(d.dma);
    list.mask(d.high_dma);
    if (d.base != 0) {
        list.add(uint16_t(d.base + SB_RESET), 1, reset_pulse_reads);
        list.add(uint16_t(d.base + SB_RESET), 0, 0);
    }
    const bool opl3 = d.opl == 3;
    for (uint8_t bank = 0; bank < (opl3 ? 2 : d.opl ? 1 : 0); bank++)
        for (uint8_t channel = 0; channel < OPL_CHANNELS; channel++)
            list.opl(bank, uint8_t(opl_key_register + channel), 0, opl3);
    if (opl3)
        list.opl(1, OPL3_MODE, 0, true);
    irq_end_writes(list.writes, list.count);
}

void gfx::sound_end_writes_clear() { irq_end_writes(nullptr, 0); }

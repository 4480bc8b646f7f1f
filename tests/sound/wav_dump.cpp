// On the simulated PC: 8-bit auto-init output of a 4-byte ramp at 11,025 Hz
// (time constant A5h) for 10 ms of the machine's time, then the end, which
// leaves the samples in SIM_SOUND_WAV (wav_dump.sh looks at the file).
#include <gfx/sound.h>
#include <gfx/sound_parts.h>
#include <platform/pc.h>
#include <sim/sim.h>

#include <cstdio>
#include <cstring>

int main()
{
    sim::set_sound(sim::sound_card_settings(sim::sound_card::sb_pro));
    sim::drive_timer();
    if (!gfx::dsp_reset(SB_DEFAULT_BASE)) {
        std::puts("no DSP");
        return 1;
    }
    std::memcpy(sim::memory() + 0x30000, "\x00\x40\xC0\xFF", 4);
    port_out8(DMA1_CLEAR_FLIP_FLOP, 0);
    port_out8(DMA1_MODE, DMA_MODE_SINGLE | DMA_MODE_AUTO_INIT | DMA_MODE_READ | 1);
    for (uint8_t b : {0, 0})
        port_out8(DMA1_ADDRESS0 + 2, b);
    for (uint8_t b : {3, 0})
        port_out8(DMA1_ADDRESS0 + 3, b);
    port_out8(DMA_PAGE1, 0x03);
    port_out8(DMA1_SINGLE_MASK, 1);
    for (uint8_t b :
         {SB_DSP_SPEAKER_ON, SB_DSP_TIME_CONSTANT, 0xA5, SB_DSP_BLOCK_SIZE, 0xFF, 0x0F, SB_DSP_DMA8_AUTO})
        gfx::dsp_write(SB_DEFAULT_BASE, b);
    sim::advance_timer(PIT_INPUT_HZ / 100);
    std::printf("%zu samples\n", sim::sound_played().samples.size());
    return 0;
}

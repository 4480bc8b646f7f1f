// The Sound Blaster DSP's handshakes.  Every wait is a bounded count of
// port reads, each about a microsecond on the ISA bus, so that a card that
// is not there, or does not answer, costs about a millisecond, never a
// hang.
#include "sound_parts.h"

#include <platform/hw.h>
#include <platform/pc/sb.h>

namespace {

// Creative's cards answer a reset within 100 us and take a byte within a
// few; the bound leaves ten times that.
constexpr uint16_t wait_reads = 1000;
constexpr uint8_t reset_pulse_reads = 8;  // the pulse must last 3 us

bool wait_for(uint16_t port, bool set)
{
    for (uint16_t i = 0; i < wait_reads; i++)
        if (((port_in8(port) & SB_STATUS_BIT) != 0) == set)
            return true;
    return false;
}

}  // namespace

bool gfx::dsp_reset(uint16_t base)
{
    port_out8(uint16_t(base + SB_RESET), 1);
    for (uint8_t i = 0; i < reset_pulse_reads; i++)
        port_in8(uint16_t(base + SB_WRITE));  // reads with no side effect, for the time they take
    port_out8(uint16_t(base + SB_RESET), 0);
    // An empty bus reads FFh, "an answer waits", and its answer FFh: only
    // AAh counts, and the wait goes on past anything else.
    for (uint16_t i = 0; i < wait_reads; i++)
        if ((port_in8(uint16_t(base + SB_READ_STATUS)) & SB_STATUS_BIT) &&
            port_in8(uint16_t(base + SB_READ_DATA)) == SB_RESET_READY)
            return true;
    return false;
}

bool gfx::dsp_write(uint16_t base, uint8_t value)
{
    if (!wait_for(uint16_t(base + SB_WRITE), false))
        return false;
    port_out8(uint16_t(base + SB_WRITE), value);
    return true;
}

int gfx::dsp_read(uint16_t base)
{
    if (!wait_for(uint16_t(base + SB_READ_STATUS), true))
        return -1;
    return port_in8(uint16_t(base + SB_READ_DATA));
}

uint16_t gfx::dsp_version(uint16_t base)
{
    if (!dsp_write(base, SB_DSP_VERSION))
        return 0;
    const int major = dsp_read(base);
    const int minor = dsp_read(base);
    if (major < 1 || major == 0xFF || minor < 0)
        return 0;  // no DSP ever had these
    return uint16_t(major << 8 | minor);
}

uint8_t gfx::sb16_mixer_read(uint16_t base, uint8_t reg)
{
    port_out8(uint16_t(base + SB_MIXER_ADDRESS), reg);
    return port_in8(uint16_t(base + SB_MIXER_DATA));
}

// The PC speaker: PIT channel 2 as a square wave of the tone's frequency,
// its gate and its connection to the speaker at port 61h.
#include "sound.h"

#include <platform/hw.h>
#include <platform/pc/pit.h>

namespace {

constexpr uint32_t lowest_divisor = 2;  // mode 3 counts no less
constexpr uint8_t speaker_bits = SYSTEM_CONTROL_TIMER2_GATE | SYSTEM_CONTROL_SPEAKER_DATA;
constexpr uint8_t written_bits = 0x0F;  // the upper half reads status; some chipsets act on its writes

uint8_t control_b() { return uint8_t(port_in8(PORT_SYSTEM_CONTROL_B) & written_bits); }

}  // namespace

extern "C" {

void speaker_tone(int hz)
{
    if (hz <= 0) {
        speaker_off();
        return;
    }
    uint32_t divisor = (PIT_INPUT_HZ + uint32_t(hz) / 2) / uint32_t(hz);
    if (divisor < lowest_divisor)
        divisor = lowest_divisor;
    if (divisor > PIT_MAX_RELOAD)
        divisor = PIT_MAX_RELOAD;
    port_out8(PIT_CONTROL, PIT_CH2_LOHI_MODE3);
    port_out8(PIT_CHANNEL2, uint8_t(divisor));
    port_out8(PIT_CHANNEL2, uint8_t(divisor >> 8));
    const uint8_t bits = control_b();
    if ((bits & speaker_bits) != speaker_bits)
        port_out8(PORT_SYSTEM_CONTROL_B, uint8_t(bits | speaker_bits));
}

void speaker_off(void)
{
    const uint8_t bits = control_b();
    if (bits & speaker_bits)
        port_out8(PORT_SYSTEM_CONTROL_B, uint8_t(bits & ~speaker_bits));
}
}

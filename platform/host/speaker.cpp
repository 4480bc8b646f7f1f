// The PC speaker: PIT channel 2 (its control words, its reload written at
// port 42h a byte or two at a time) and port 61h, whose bit 0 gates the
// channel and bit 1 connects its output to the speaker.  Reading port 61h
// gives the bits written, the refresh bit (4) that flips at every read, as
// the programs that time themselves on it expect, and the channel's
// output (5).
#include "machine.h"

namespace sim {

namespace {

constexpr uint8_t control_b_written = 0x0F;
constexpr uint8_t refresh_bit = 0x10, timer2_output_bit = 0x20;
constexpr uint8_t mode_shift = 1, mode_mask = 7, access_shift = 4, access_mask = 3;
constexpr uint8_t access_low = 1, access_high = 2, access_both = 3;
constexpr uint8_t square_wave = 3, square_wave_alias = 7;
constexpr uint32_t full_count = 0x10000;

speaker_registers &speaker_regs() { return state.sound.speaker; }

bool gated_and_connected()
{
    const uint8_t bits = SYSTEM_CONTROL_TIMER2_GATE | SYSTEM_CONTROL_SPEAKER_DATA;
    return (speaker_regs().control_b & bits) == bits;
}

uint32_t period() { return speaker_regs().reload ? speaker_regs().reload : full_count; }

}  // namespace

void speaker_pit_control(uint8_t value)
{
    speaker_registers &s = speaker_regs();
    const uint8_t access = (value >> access_shift) & access_mask;
    if (access == 0)
        return;  // a latch: the count is not simulated
    s.access = access;
    s.mode = (value >> mode_shift) & mode_mask;
    s.loaded = false;
    s.high_byte_next = access == access_high;
}

bool speaker_port_write(uint16_t port, uint8_t value)
{
    speaker_registers &s = speaker_regs();
    if (port == PORT_SYSTEM_CONTROL_B) {
        s.control_b = value & control_b_written;
        return true;
    }
    if (port != PIT_CHANNEL2)
        return false;
    if (s.high_byte_next)
        s.reload = uint16_t((s.reload & 0x00FF) | value << 8);
    else
        s.reload = uint16_t((s.reload & 0xFF00) | value);
    // The count loads once its last byte is in.
    if (s.access == access_both) {
        s.loaded = s.high_byte_next;
        s.high_byte_next = !s.high_byte_next;
    } else {
        s.loaded = s.access == access_low || s.access == access_high;
    }
    return true;
}

bool speaker_port_read(uint16_t port, uint8_t &value)
{
    if (port != PORT_SYSTEM_CONTROL_B)
        return false;
    speaker_registers &s = speaker_regs();
    state.sound.refresh_toggle = !state.sound.refresh_toggle;
    // A square wave's output is high for the first half of each period;
    // an ungated channel holds it high.
    bool output = true;
    if ((s.control_b & SYSTEM_CONTROL_TIMER2_GATE) && s.loaded)
        output = machine_clocks() % period() < period() / 2;
    value = uint8_t(s.control_b | (state.sound.refresh_toggle ? refresh_bit : 0) |
                    (output ? timer2_output_bit : 0));
    return true;
}

speaker_state speaker()
{
    const speaker_registers &s = speaker_regs();
    const bool square = s.mode == square_wave || s.mode == square_wave_alias;
    const bool sounding = square && s.loaded && gated_and_connected();
    return speaker_state{s.control_b, s.mode, s.reload, s.loaded,
                         sounding ? double(PIT_INPUT_HZ) / period() : 0.0};
}

}  // namespace sim

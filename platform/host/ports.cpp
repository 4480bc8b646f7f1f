// I/O ports of the simulated PC: the VGA DAC, and the devices of their own
// files: the retrace bit of the input status register (retrace.cpp), the
// interval timer (timer.cpp), the keyboard controller and the master PIC's
// acknowledgement (keyboard.cpp), and the sound hardware (sound_card.cpp:
// the Sound Blaster, the DMA controllers, the OPL, the PC speaker and the
// PICs' masks).
// Other ports read as FFh and ignore writes, as an empty bus does.
#include "machine.h"

namespace sim {

namespace {
constexpr uint8_t dac_component_mask = 0x3F;  // a standard DAC keeps 6 bits
constexpr uint8_t dac_state_reading = 0x03;
constexpr uint8_t empty_bus = 0xFF;
}  // namespace

void dac_reset()
{
    state.dac = dac_state{};
    state.dac.mask = 0xFF;
}

rgb dac(uint8_t index) { return state.dac.entries[index]; }
void set_dac(uint8_t index, rgb colour)
{
    state.dac.entries[index] =
        rgb{uint8_t(colour.red & dac_component_mask), uint8_t(colour.green & dac_component_mask),
            uint8_t(colour.blue & dac_component_mask)};
}
uint8_t dac_pixel_mask() { return state.dac.mask; }
uint8_t pit_control() { return state.pit_control; }
uint16_t pit_reload() { return state.pit_reload; }

namespace {

uint8_t component(const rgb &c, uint8_t phase) { return phase == 0 ? c.red : phase == 1 ? c.green : c.blue; }

void dac_data_write(uint8_t value)
{
    dac_state &d = state.dac;
    d.latch[d.write_phase++] = value & dac_component_mask;
    if (d.write_phase == 3) {
        d.entries[d.write_index++] = rgb{d.latch[0], d.latch[1], d.latch[2]};
        d.write_phase = 0;
    }
}

uint8_t dac_data_read()
{
    dac_state &d = state.dac;
    uint8_t value = component(d.entries[d.read_index], d.read_phase++);
    if (d.read_phase == 3) {
        d.read_index++;
        d.read_phase = 0;
    }
    return value;
}

}  // namespace

void port_write(uint16_t port, uint8_t value)
{
    dac_state &d = state.dac;
    switch (port) {
    case DAC_PIXEL_MASK: d.mask = value; break;
    case DAC_READ_INDEX:
        d.read_index = value;
        d.read_phase = 0;
        d.reading = true;
        break;
    case DAC_WRITE_INDEX:
        d.write_index = value;
        d.write_phase = 0;
        d.reading = false;
        break;
    case DAC_DATA: dac_data_write(value); break;
    case PIT_CONTROL:
    case PIT_CHANNEL0: pit_write(port, value); break;
    case PIC1_COMMAND: pic_write(port, value); break;
    default: sound_port_write(port, value); break;
    }
}

uint8_t port_read(uint16_t port)
{
    dac_state &d = state.dac;
    switch (port) {
    case DAC_PIXEL_MASK: return d.mask;
    case DAC_READ_INDEX: return d.reading ? dac_state_reading : 0;
    case DAC_WRITE_INDEX: return d.write_index;
    case DAC_DATA: return dac_data_read();
    case VGA_INPUT_STATUS: return input_status_read();
    case PIT_CHANNEL0: return pit_read(port);
    case KBC_DATA:
    case KBC_STATUS: return keyboard_port_read(port);
    default: {
        uint8_t value;
        return sound_port_read(port, value) ? value : empty_bus;
    }
    }
}

}  // namespace sim

extern "C" {

void port_out8(uint16_t port, uint8_t value)
{
    sim::port_write(port, value);
    sim::record(sim::event{sim::op::port_out, 1, port, 0, value, false, {}, {}});
    sim::service_irqs();
}

uint8_t port_in8(uint16_t port)
{
    uint8_t value = sim::port_read(port);
    sim::record(sim::event{sim::op::port_in, 1, port, 0, value, false, {}, {}});
    sim::service_irqs();
    return value;
}
}

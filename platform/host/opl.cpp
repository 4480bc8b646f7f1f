// The OPL2/OPL3 at 388h: an address latch and 256 registers per bank (the
// second bank, at 38Ah, only on the OPL3), every write recorded; and the
// two timers the chip is found by: timer 1 counting up from register 02h
// every 80 us, timer 2 from 03h every 320 us, each setting its flag in the
// status register when it overflows unless register 04h masks it; 04h's
// bit 7 clears the flags.  The status register reads the OPL2's 06h in its
// low bits, 00h on the OPL3.
#include "machine.h"

namespace sim {

namespace {

constexpr uint8_t bank_count = 2;
constexpr uint32_t timer_steps = 256;
constexpr uint64_t tick_us[2] = {OPL_TIMER1_US, OPL_TIMER2_US};
constexpr uint8_t timer_flag[2] = {OPL_STATUS_TIMER1, OPL_STATUS_TIMER2};
constexpr uint8_t timer_mask[2] = {OPL_TIMER1_MASK, OPL_TIMER2_MASK};
constexpr uint8_t timer_start[2] = {OPL_TIMER1_START, OPL_TIMER2_START};
constexpr uint8_t timer_register[2] = {OPL_TIMER1, OPL_TIMER2};

opl_state &opl() { return state.sound.opl; }
fm_chip chip() { return state.sound.settings.opl; }

// Sets the flag of each running timer that overflowed since the last look;
// a timer reloads its count when it overflows and goes on.
void look_at_the_timers()
{
    opl_state &o = opl();
    const uint64_t now = sound_microseconds();
    for (int t = 0; t < 2; t++) {
        if (!o.timer_running[t] || now < o.next_overflow_us[t])
            continue;
        const uint64_t period = (timer_steps - o.registers[0][timer_register[t]]) * tick_us[t];
        o.next_overflow_us[t] += period * ((now - o.next_overflow_us[t]) / period + 1);
        if (!(o.registers[0][OPL_TIMER_CONTROL] & timer_mask[t]))
            o.flags = uint8_t(o.flags | timer_flag[t]);
    }
}

uint8_t status()
{
    look_at_the_timers();
    const uint8_t flags = opl().flags;
    return uint8_t((flags ? OPL_STATUS_IRQ : 0) | flags | (chip() == fm_chip::opl2 ? OPL2_STATUS_ID : 0));
}

void timer_control(uint8_t value)
{
    opl_state &o = opl();
    look_at_the_timers();
    if (value & OPL_TIMER_IRQ_RESET) {
        o.flags = 0;
        return;  // the other bits are not written
    }
    const uint64_t now = sound_microseconds();
    for (int t = 0; t < 2; t++) {
        const bool start = value & timer_start[t];
        if (start && !o.timer_running[t])
            o.next_overflow_us[t] = now + (timer_steps - o.registers[0][timer_register[t]]) * tick_us[t];
        o.timer_running[t] = start;
    }
    o.registers[0][OPL_TIMER_CONTROL] = value;
}

uint8_t bank_of(uint16_t port) { return port >= OPL3_ADDRESS_HIGH ? 1 : 0; }

}  // namespace

void opl_reset() { opl() = opl_state{}; }

bool opl_port_write(uint16_t port, uint8_t value)
{
    if (chip() == fm_chip::none || port < OPL_ADDRESS || port > OPL3_DATA_HIGH)
        return false;
    const uint8_t bank = bank_of(port);
    if (bank == 1 && chip() != fm_chip::opl3)
        return false;  // nothing decodes 38Ah on an OPL2
    bus_cycle();
    opl_state &o = opl();
    if (port == OPL_ADDRESS || port == OPL3_ADDRESS_HIGH) {
        o.address[bank] = value;
        return true;
    }
    const uint8_t reg = o.address[bank];
    o.writes.push_back(opl_write{bank, reg, value});
    if (bank == 0 && reg == OPL_TIMER_CONTROL) {
        timer_control(value);
        return true;
    }
    o.registers[bank][reg] = value;
    return true;
}

bool opl_port_read(uint16_t port, uint8_t &value)
{
    if (chip() == fm_chip::none || port < OPL_ADDRESS || port > OPL3_DATA_HIGH)
        return false;
    if (bank_of(port) == 1 && chip() != fm_chip::opl3)
        return false;
    bus_cycle();
    // The status answers at either address port; the data ports read back nothing.
    value = port == OPL_ADDRESS || port == OPL3_ADDRESS_HIGH ? status() : 0xFF;
    return true;
}

const std::vector<opl_write> &opl_writes() { return opl().writes; }
uint8_t opl_register(uint8_t bank, uint8_t reg) { return opl().registers[bank % bank_count][reg]; }

}  // namespace sim

// The OPL2 and OPL3 FM chips at 388h: register writes with the waits the
// chips need (reads of the status port, about a microsecond each), the
// chip found by its timer 1, and silence.
#include "sound_parts.h"

#include <platform/hw.h>
#include <platform/pc/opl.h>

namespace {

// Timer 1 from FFh overflows after one 80 us step; the wait gives it more
// than twice that.
constexpr uint16_t timer_wait_reads = 200;
constexpr uint8_t one_step = 0xFF;
constexpr uint8_t timer_expired = OPL_STATUS_IRQ | OPL_STATUS_TIMER1;
constexpr uint8_t both_timers_masked = OPL_TIMER1_MASK | OPL_TIMER2_MASK;
// The operator offsets of the 18 operators of a bank.
constexpr uint8_t operators[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x08, 0x09, 0x0A,
                                 0x0B, 0x0C, 0x0D, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15};

void wait_reads(uint16_t count)
{
    for (uint16_t i = 0; i < count; i++)
        port_in8(OPL_ADDRESS);
}

}  // namespace

void gfx::opl_write(uint8_t bank, uint8_t reg, uint8_t value)
{
    port_out8(bank ? OPL3_ADDRESS_HIGH : OPL_ADDRESS, reg);
    wait_reads(OPL_ADDRESS_WAIT_READS);
    port_out8(bank ? OPL3_DATA_HIGH : OPL_DATA, value);
    wait_reads(OPL_DATA_WAIT_READS);
}

// Both timers stopped and masked, the flags cleared: the status must read
// no timer; timer 1 started from FFh: after its step it must read expired.
// An empty bus reads FFh, which fails the first look.  The OPL2 reads 06h
// in the status's low bits, the OPL3 00h.
uint8_t gfx::opl_detect()
{
    opl_write(0, OPL_TIMER_CONTROL, both_timers_masked);
    opl_write(0, OPL_TIMER_CONTROL, OPL_TIMER_IRQ_RESET);
    const uint8_t before = port_in8(OPL_ADDRESS);
    opl_write(0, OPL_TIMER1, one_step);
    opl_write(0, OPL_TIMER_CONTROL, OPL_TIMER2_MASK | OPL_TIMER1_START);
    wait_reads(timer_wait_reads);
    const uint8_t after = port_in8(OPL_ADDRESS);
    opl_write(0, OPL_TIMER_CONTROL, both_timers_masked);
    opl_write(0, OPL_TIMER_CONTROL, OPL_TIMER_IRQ_RESET);
    if ((before & OPL_STATUS_TIMERS) != 0 || (after & OPL_STATUS_TIMERS) != timer_expired)
        return 0;
    return (after & OPL2_STATUS_ID) == 0 ? 3 : 2;
}

void gfx::opl_silence(uint8_t chip)
{
    const uint8_t banks = chip == 3 ? 2 : 1;
    for (uint8_t bank = 0; bank < banks; bank++) {
        for (uint8_t channel = 0; channel < OPL_CHANNELS; channel++)
            opl_write(bank, uint8_t(OPL_CHANNEL_KEY_BLOCK + channel), 0);
        for (uint8_t op : operators)
            opl_write(bank, uint8_t(OPL_OPERATOR_LEVEL + op), OPL_MAX_ATTENUATION);
    }
}

// The OPL2 and OPL3 FM chips at 388h: register writes with the waits the
// chips need (reads of the status port, about a microsecond each) and the
// chip found by its timer 1.
#include "sound.h"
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
void wait_reads(uint16_t count)
{
    for (uint16_t i = 0; i < count; i++)
        port_in8(OPL_ADDRESS);
}

}  // namespace

// Until an OPL3 is found, the OPL2's longer waits.
void gfx::opl_write(uint8_t bank, uint8_t reg, uint8_t value)
{
    const bool opl3 = sound_device()->opl == 3;
    port_out8(bank ? OPL3_ADDRESS_HIGH : OPL_ADDRESS, reg);
    wait_reads(opl3 ? OPL3_WAIT_READS : OPL_ADDRESS_WAIT_READS);
    port_out8(bank ? OPL3_DATA_HIGH : OPL_DATA, value);
    wait_reads(opl3 ? OPL3_WAIT_READS : OPL_DATA_WAIT_READS);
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

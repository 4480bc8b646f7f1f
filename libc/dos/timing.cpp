// delay (<dos.h>): the BIOS's wait, INT 15h 86h, a second at most a call
// (CX:DX microseconds); where the BIOS refuses it (CF), the remaining
// time is counted on the BIOS tick count instead, a tick each 54.9 ms.
// sound and nosound: PIT channel 2 as a square wave, gated onto the
// speaker through port 61h.
#include <dos.h>
#include <platform/hw.h>
#include <platform/pc/bios.h>
#include <platform/pc/cpu.h>
#include <platform/pc/pit.h>

namespace {

constexpr unsigned longest_wait_ms = 1000;
constexpr uint32_t us_per_ms = 1000;
// 1,193,180 / 65,536 ticks a second: 10,000 ms are 182 ticks.
constexpr uint32_t ms_per_182_ticks = 10000;
constexpr uint32_t tick_count_address =
#if PLATFORM_16BIT
    uint32_t(BDA_SEGMENT) << 16 | BDA_TICK_COUNT_OFFSET;
#else
    BDA_SEGMENT * 16 + BDA_TICK_COUNT_OFFSET;
#endif

bool bios_wait(uint32_t microseconds)
{
    interrupt_regs regs = {};
    regs.ax = SYSTEM_WAIT << 8;
    regs.cx = uint16_t(microseconds >> 16);
    regs.dx = uint16_t(microseconds);
    call_real_interrupt(INT_SYSTEM, &regs);
    return (regs.flags & FLAG_CARRY) == 0;
}

// Counts changes of the tick count, so that midnight's return to 0 is one
// more tick like any other.
void wait_ticks(uint32_t milliseconds)
{
    uint32_t ticks = (milliseconds * 182 + ms_per_182_ticks - 1) / ms_per_182_ticks;
    uint32_t last = peek32(tick_count_address);
    while (ticks > 0) {
        const uint32_t now = peek32(tick_count_address);
        if (now != last) {
            last = now;
            ticks--;
        }
    }
}

}  // namespace

extern "C" {

void delay(unsigned milliseconds) _LIBC_NOTHROW
{
    while (milliseconds > 0) {
        const unsigned step = milliseconds < longest_wait_ms ? milliseconds : longest_wait_ms;
        if (!bios_wait(step * us_per_ms)) {
            wait_ticks(milliseconds);
            return;
        }
        milliseconds -= step;
    }
}

void sound(unsigned hertz) _LIBC_NOTHROW
{
    if (hertz == 0) {
        nosound();
        return;
    }
    uint32_t divisor = PIT_INPUT_HZ / hertz;
    if (divisor > PIT_MAX_RELOAD)
        divisor = PIT_MAX_RELOAD;
    if (divisor == 0)
        divisor = 1;
    port_out8(PIT_CONTROL, PIT_CH2_LOHI_MODE3);
    port_out8(PIT_CHANNEL2, uint8_t(divisor));
    port_out8(PIT_CHANNEL2, uint8_t(divisor >> 8));
    port_out8(PORT_SYSTEM_CONTROL_B,
              port_in8(PORT_SYSTEM_CONTROL_B) | SYSTEM_CONTROL_TIMER2_GATE | SYSTEM_CONTROL_SPEAKER_DATA);
}

void nosound(void) _LIBC_NOTHROW
{
    port_out8(PORT_SYSTEM_CONTROL_B,
              port_in8(PORT_SYSTEM_CONTROL_B) & ~(SYSTEM_CONTROL_TIMER2_GATE | SYSTEM_CONTROL_SPEAKER_DATA));
}
}

// The background tick (sound_background.h): run from the card's IRQ at
// each half it mixes while digital audio plays (sound_playback.cpp), else
// from IRQ 0, the timer's, chained to the BIOS's handler after it.  The
// PIT keeps the BIOS's rate, 18.2 Hz (its reload 0: 65,536 clocks), which
// timer_ms, wait_ms and the 32-bit build's tick clock count on; so without
// a card the tick comes every 54.9 ms, the microseconds' fractions carried.
// A background tick set after sound_init found a card starts the digital
// audio, for its finer tick.  sound_background_set itself is a file of its
// own (sound_background_set.cpp), so that a test may stand in for it
// while the library keeps the rest.
#include "sound_background.h"
#include "sound_playback.h"

#include <platform/irq_hook.h>
#include <platform/pc/pit.h>

namespace {

constexpr uint8_t timer_irq_line = 0;
constexpr uint32_t period_clocks = 0x10000;
constexpr uint32_t period_whole_us = uint32_t(uint64_t(period_clocks) * 1000000 / PIT_INPUT_HZ);
constexpr uint32_t period_rest = uint32_t(uint64_t(period_clocks) * 1000000 % PIT_INPUT_HZ);

gfx::sound_tick_function tick;
bool on_timer;
uint32_t timer_rest;

int timer_irq()
{
    uint32_t elapsed = period_whole_us;
    timer_rest += period_rest;
    if (timer_rest >= PIT_INPUT_HZ) {
        timer_rest -= PIT_INPUT_HZ;
        elapsed++;
    }
    if (tick)
        tick(elapsed);
    return IRQ_CHAIN;  // the BIOS counts its tick and ends the interrupt
}

void timer_on()
{
    if (!on_timer && irq_hook(timer_irq_line, timer_irq) == 0)
        on_timer = true;
}

void timer_off()
{
    if (on_timer)
        irq_unhook(timer_irq_line);
    on_timer = false;
}

}  // namespace

void gfx::background_run(uint32_t elapsed_us)
{
    if (tick)
        tick(elapsed_us);
}

void gfx::background_to_card() { timer_off(); }

void gfx::background_to_timer()
{
    if (tick)
        timer_on();
}

void gfx::background_stop()
{
    const uint32_t interrupts = irq_disable();
    tick = nullptr;
    irq_restore(interrupts);
    timer_off();
}

void gfx::background_set(sound_tick_function function)
{
    const uint32_t interrupts = irq_disable();
    tick = function;
    irq_restore(interrupts);
    if (!function) {
        timer_off();
        return;
    }
    if (!playback_running() && !playback_start())
        timer_on();
}

// Clocks of the simulated PC: the tick clock (1,193,180 counts a second)
// and whole-second time(), both from the host's clocks unless a test has
// queued readings.
#include "machine.h"

#include <platform/clock.h>

#include <chrono>

namespace sim {

// Queued readings wait in the shared state in two first-in, first-out lists, one of raw tick
// counts and one of seconds; a clock takes from the front of its own list until that is empty.
// tick_clock sets up the timer on its first call and then counts from that call's reading, while
// time returns its readings unchanged.
void queue_ticks(std::initializer_list<int64_t> raw_counts)
{
    state.queued_ticks.insert(state.queued_ticks.end(), raw_counts);
}

void queue_seconds(std::initializer_list<int32_t> seconds)
{
    state.queued_seconds.insert(state.queued_seconds.end(), seconds);
}

namespace {

int64_t raw_ticks()
{
    if (!state.queued_ticks.empty()) {
        int64_t t = state.queued_ticks.front();
        state.queued_ticks.pop_front();
        return t;
    }
    return host_clocks();
}

}  // namespace

}  // namespace sim

// The simulated PC takes an IRQ 0 at once: no interrupts to turn off.
extern "C" void clock_set_timer(void)
{
    port_out8(PIT_CONTROL, PIT_CH0_LOHI_MODE2);
    port_out8(PIT_CHANNEL0, uint8_t(PIT_MAX_RELOAD));
    port_out8(PIT_CHANNEL0, uint8_t(PIT_MAX_RELOAD >> 8));
}

extern "C" int64_t tick_clock(void)
{
    using sim::state;
    if (!state.tick_started) {
        clock_set_timer();
        state.tick_started = true;
        state.tick_origin = sim::raw_ticks();
        return 0;
    }
    return sim::raw_ticks() - state.tick_origin;
}

int32_t time(int32_t *t)
{
    using sim::state;
    int32_t now;
    if (!state.queued_seconds.empty()) {
        now = state.queued_seconds.front();
        state.queued_seconds.pop_front();
    } else {
        now = int32_t(std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count());
    }
    if (t)
        *t = now;
    return now;
}

// The VGA's vertical retrace as the input status register shows it.
//
// Paced (the power-on default), the retrace comes 70 times a second on the
// machine's own time, the clock the BIOS tick count and PIT channel 0 count
// on, and lasts the 2 of mode 13h's 449 lines that the VGA spends in it.  A
// read gives the level at that time and then idles the machine until the
// level changes, as a program polling it would: waiting for a retrace takes
// the host as long as it takes the VGA, and moves the program's clock on by
// exactly the frames it waited for.
//
// Unpaced (SIM_PACING=0, or sim::pace_retrace(false)), the bit flips at every
// read and no time passes, so that tests run fast and count reads.
#include "machine.h"

#include <platform/clock.h>

namespace sim {

namespace {

constexpr uint64_t frames_per_second = 70;
constexpr uint64_t lines_per_frame = 449;
constexpr uint64_t retrace_lines = 2;
constexpr uint64_t retrace_clocks =
    CLOCK_TICKS_PER_SECOND * retrace_lines / (frames_per_second * lines_per_frame);

// Frame k begins, retrace first, at clock k * 1,193,180 / 70, rounded down:
// 35 frames are exactly half a second of the timer's clocks.
uint64_t frame_start(uint64_t frame) { return frame * CLOCK_TICKS_PER_SECOND / frames_per_second; }

uint8_t paced_read()
{
    const uint64_t now = machine_clocks();
    uint64_t frame = now * frames_per_second / CLOCK_TICKS_PER_SECOND;
    if (frame_start(frame + 1) <= now)
        frame++;  // the rounding down put the start of the next one at or before now
    const uint64_t retrace_end = frame_start(frame) + retrace_clocks;
    const bool in_retrace = now < retrace_end;
    idle_until(in_retrace ? retrace_end : frame_start(frame + 1));
    return in_retrace ? VGA_IN_RETRACE : 0;
}

}  // namespace

void pace_retrace(bool on) { state.retrace_paced = on; }
bool retrace_paced() { return state.retrace_paced; }

uint8_t input_status_read()
{
    if (state.retrace_paced)
        return paced_read();
    state.retrace = !state.retrace;
    return state.retrace ? VGA_IN_RETRACE : 0;
}

}  // namespace sim

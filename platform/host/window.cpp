// The video window of the simulated PC: the window register, the selector
// it is loaded with, and the checked, traced path of window accesses.
#include "machine.h"

#include <cstring>

namespace {

#if !PLATFORM_16BIT
// Any valid-looking LDT data selector will do; programs only pass it on.
constexpr uint16_t simulated_video_selector = 0x010F;
#endif

// Turns a program address into an index into sim_memory or stops in fault, so the two accessors
// below can copy without checks of their own. reset leaves the window register at 0, hence the
// selector test.
uint32_t checked_linear(uint32_t address, uint8_t width, const char *what)
{
#if !PLATFORM_16BIT
    if (sim::state.window_register != video_selector)
        sim::fault("%s of %u byte(s) at %08Xh through the video window before "
                   "any select_window: the window register holds no selector "
                   "yet (use a selecting operation first)",
                   what, width, address);
#endif
    uint32_t linear = sim_linear(address);
    // Subtracting the width from the size avoids the wraparound that linear + width could have;
    // with width 2, the last address accepted is SIM_MEMORY_BYTES - 2.
    if (linear > SIM_MEMORY_BYTES - width)
        sim::fault("%s of %u byte(s) at %08Xh (linear %08Xh) lies outside the "
                   "simulated memory (below %08lXh)",
                   what, width, address, linear, SIM_MEMORY_BYTES);
    return linear;
}

}  // namespace

extern "C" {

#if !PLATFORM_16BIT
// Initialised from a constant, so it already has its value when reset runs during static
// initialisation.
uint16_t video_selector = simulated_video_selector;
#endif

void select_window(void)
{
#if !PLATFORM_16BIT
    sim::state.window_register = video_selector;
    sim::record(sim::event{sim::op::select, 0, video_selector, 0, 0, false, {}, {}});
    sim::update_window_direct();
#endif
}

void sim_window_write(uint32_t address, uint8_t width, uint32_t value)
{
    uint32_t linear = checked_linear(address, width, "write");
    // Copies the first width bytes of value, so width must not exceed 4; the event keeps the whole
    // value.
    std::memcpy(sim_memory + linear, &value, width);
    sim::record(sim::event{sim::op::write, width, address, linear, value, false, {}, {}});
}

uint32_t sim_window_read(uint32_t address, uint8_t width)
{
    uint32_t linear = checked_linear(address, width, "read");
    // Zeroed first because a narrow read fills only some bytes.
    uint32_t value = 0;
    std::memcpy(&value, sim_memory + linear, width);
    sim::record(sim::event{sim::op::read, width, address, linear, value, false, {}, {}});
    return value;
}
}

namespace sim {

void update_window_direct()
{
#if PLATFORM_16BIT
    bool selected = true;
#else
    bool selected = state.window_register == video_selector;
#endif
    // Accesses are recorded in the two functions above, so tracing has to turn the direct flag
    // off.
    sim_window_direct = selected && !state.tracing;
}

}  // namespace sim

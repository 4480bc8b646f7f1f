// Power-on state, fault reporting and the trace of the simulated PC.
#include "machine.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {
// Holds the simulated machine's memory and device state, brings both to power-on condition during
// static initialisation, and gives the device models one way to stop the program and one way to
// log events. The models share the single state object, while the memory array stands outside it
// with C linkage. Changes to tracing are followed by update_window_direct, because the direct flag
// is worked out from it.
uint8_t sim_memory[SIM_MEMORY_BYTES];
uint8_t sim_window_direct;
}

namespace sim {

machine state;

namespace {

// With SIM_DUMP_DIR set, a program leaves FRAME.BIN (the 64,000 frame
// bytes) and DAC.BIN (768 components) there when it exits, as dosrun does
// for a DOS program; tools/png's frame2png turns them into a picture.  A
// folder that is not there yet is made; one that cannot be is said on
// stderr, so that no dump goes missing unnoticed.
static_assert(sizeof(rgb) == 3, "DAC entries are dumped as 768 packed components");

bool dump(const std::string &path, const void *bytes, size_t count)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes, 1, count, f) == count;
    return std::fclose(f) == 0 && written;
}

void dump_at_exit()
{
    const char *dir = std::getenv("SIM_DUMP_DIR");
    if (!dir)
        return;
    const std::string base(dir);
    if (mkdir(dir, 0777) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "sim: cannot make SIM_DUMP_DIR %s: %s\n", dir, std::strerror(errno));
        return;
    }
    errno = 0;
    if (!dump(base + "/FRAME.BIN", sim_memory + LINEAR_GRAPHICS_SEGMENT, MODE13_FRAME_BYTES) ||
        !dump(base + "/DAC.BIN", state.dac.entries, sizeof state.dac.entries))
        std::fprintf(stderr, "sim: cannot write the dumps in SIM_DUMP_DIR %s: %s\n", dir,
                     std::strerror(errno));
}

// SIM_PACING=0 starts the machine with the retrace unpaced, for runs that
// must not wait (the tests); anything else, or nothing, paces it.
bool pacing_from_environment()
{
    const char *setting = std::getenv("SIM_PACING");
    return !(setting && std::strcmp(setting, "0") == 0);
}

// Defined below state in the same file, so it is constructed after it and reset finds the queues
// and the event vector already built.
struct power_on {
    power_on()
    {
        reset();
        // Registered once state is constructed, so at exit the dump runs before state is
        // destroyed.
        std::atexit(dump_at_exit);
    }
} at_start;

}  // namespace

void reset()
{
    std::memset(sim_memory, 0, sizeof sim_memory);
    sim_memory[BDA_VIDEO_MODE] = VIDEO_MODE_TEXT;
    sim_memory[BDA_SCREEN_COLUMNS] = text_columns;
    state.window_register = 0;
    state.tracing = false;
    state.events.clear();
    dac_reset();
    state.mouse = mouse_state{true, mouse_home_x, mouse_home_y, 0, mouse_hidden};
    state.dpmi_refuses = false;
    state.dpmi_error = 0;
    state.keys.clear();
    state.retrace = false;
    state.retrace_paced = pacing_from_environment();
    state.queued_ticks.clear();
    state.queued_seconds.clear();
    state.tick_started = false;
    state.tick_origin = 0;
    state.pit_control = 0x36;  // as the BIOS leaves it: mode 3, reload 0
    state.pit_reload = 0;
    state.pit_byte_phase = 0;
    timer_reset();
    keyboard_reset();
    sound_reset();
    irq_reset();
    update_window_direct();
}

void fault(const char *format, ...)
{
    // abort need not flush buffered streams, so the program's own output is pushed out first.
    std::fflush(stdout);
    std::fputs("simulated PC: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::abort();
}

void record(const event &e)
{
    if (state.tracing)
        state.events.push_back(e);
}

void trace_on()
{
    state.tracing = true;
    update_window_direct();
}

void trace_off()
{
    // Events gathered so far stay readable until clear_trace or reset.
    state.tracing = false;
    update_window_direct();
}

void clear_trace() { state.events.clear(); }
// Refers to the live vector: a later event may reallocate it, so pointers to its elements do not
// last.
const std::vector<event> &trace() { return state.events; }

uint8_t *memory() { return sim_memory; }
uint8_t read8(uint32_t linear) { return linear < SIM_MEMORY_BYTES ? sim_memory[linear] : 0xFF; }
uint32_t linear_of(uint32_t program_address) { return sim_linear(program_address); }
uint8_t video_mode() { return sim_memory[BDA_VIDEO_MODE]; }

void refuse_dpmi(uint16_t error_code)
{
    state.dpmi_refuses = true;
    state.dpmi_error = error_code;
}

void accept_dpmi() { state.dpmi_refuses = false; }

}  // namespace sim

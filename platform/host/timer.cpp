// The simulated PC's interval timer: PIT channel 0 counting its input
// clocks down from its reload (mode 2: the reload at a period's start, 1 at
// its last clock; mode 3: by 2, from the even part of the reload, once in
// each half period, OUT low in the second; a reload of 0 counts 65,536),
// latched and read a byte at a time, and the BIOS's part of IRQ 0: one
// tick of the count at 0040:006Ch per period, wrapping to 0 at a day's
// with the midnight flag set, and one more for a control word that finds
// OUT low (it drives OUT high: an edge, an IRQ 0 taken at once).  Time
// follows the host's clock, brought up to date at every access of the
// timer's ports, until a test drives it.
#include "machine.h"

#include <platform/clock.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace sim {

namespace {

constexpr uint64_t full_count = 0x10000;  // what a reload of 0 counts
constexpr uint8_t channel_bits_shift = 6, access_bits_shift = 4, access_mask = 3;
constexpr uint8_t access_latch = 0;
constexpr uint8_t speaker_channel = 2;
constexpr uint32_t tick_count = BDA_SEGMENT * 16 + BDA_TICK_COUNT_OFFSET;
constexpr uint32_t midnight_flag = BDA_SEGMENT * 16 + BDA_MIDNIGHT_FLAG_OFFSET;

uint64_t period() { return state.pit_reload ? state.pit_reload : full_count; }

void add_bios_ticks(uint64_t ticks)
{
    uint32_t count;
    std::memcpy(&count, sim_memory + tick_count, sizeof count);
    uint64_t total = count + ticks;
    if (total >= BIOS_TICKS_PER_DAY) {
        total %= BIOS_TICKS_PER_DAY;
        sim_memory[midnight_flag] = 1;
    }
    count = uint32_t(total);
    std::memcpy(sim_memory + tick_count, &count, sizeof count);
}

void advance_to(uint64_t t)
{
    timer_state &m = state.timer;
    if (t < m.now)
        return;
    const uint64_t ends = (t - m.period_start) / period();
    m.period_start += ends * period();
    m.now = t;
    add_bios_ticks(ends);
    timer_periods_ended(ends);
}

void follow_the_host()
{
    if (!state.timer.driven)
        advance_to(uint64_t(host_clocks() - state.timer.host_origin));
}

// Modes 6 and 7 are 2 and 3 (the control word's bit 3 is a don't-care);
// the others count as mode 2 does here.
uint8_t mode()
{
    const uint8_t m = (state.pit_control >> 1) & 7;
    return m >= 6 ? uint8_t(m - 4) : m;
}

constexpr uint8_t square_wave = 3;

uint64_t clocks_in_period() { return state.timer.now - state.timer.period_start; }
uint64_t first_half() { return (period() + 1) / 2; }  // OUT high: the longer half of an odd reload

uint16_t count_now()
{
    const uint64_t in = clocks_in_period();
    if (mode() == square_wave) {
        const uint64_t in_half = in < first_half() ? in : in - first_half();
        return uint16_t((period() & ~uint64_t(1)) - 2 * in_half);
    }
    return uint16_t(period() - in);
}

bool out_low()
{
    const uint64_t in = clocks_in_period();
    return mode() == square_wave ? in >= first_half() : in == period() - 1;
}

}  // namespace

int64_t host_clocks()
{
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    // 128-bit product: nanoseconds since boot times 1,193,180 overflows 64 bits.
    return int64_t((__int128)ns * CLOCK_TICKS_PER_SECOND / 1000000000);
}

uint64_t machine_clocks()
{
    follow_the_host();
    return state.timer.now;
}

namespace {

std::chrono::nanoseconds nanoseconds_of(int64_t clocks)
{
    // Rounded up, so that a sleep never ends before the clock it waits for.
    return std::chrono::nanoseconds(
        int64_t(((__int128)clocks * 1000000000 + CLOCK_TICKS_PER_SECOND - 1) / CLOCK_TICKS_PER_SECOND));
}

// On the host's clock the machine's time is the host's: sleep until close,
// then spin to the clock, and count what the host overran as not gone by
// (the origin moves up), so that the program wakes exactly at `clocks`,
// where a polling program on the machine would.  A driven timer has its
// own time, which a sleep of the same length paces.
void idle_for_the_program(uint64_t clocks)
{
    const uint64_t now = machine_clocks();
    if (clocks <= now)
        return;
    timer_state &m = state.timer;
    if (m.driven) {
        std::this_thread::sleep_for(nanoseconds_of(int64_t(clocks - now)));
    } else {
        const int64_t due = m.host_origin + int64_t(clocks);
        const int64_t spin = CLOCK_TICKS_PER_SECOND / 1000;  // the last millisecond
        if (due - host_clocks() > spin)
            std::this_thread::sleep_until(std::chrono::steady_clock::time_point(nanoseconds_of(due - spin)));
        while (host_clocks() < due) { }
        m.host_origin = host_clocks() - int64_t(clocks);
    }
    advance_to(clocks);
}

}  // namespace

// With a line hooked the program is interrupted while it idles, as on the
// machine: the idle goes by in steps, the requests looked at after each.
void idle_until(uint64_t clocks)
{
    constexpr uint64_t step = CLOCK_TICKS_PER_SECOND / 1000;
    while (irqs_hooked() && machine_clocks() + step < clocks) {
        idle_for_the_program(machine_clocks() + step);
        service_irqs();
    }
    idle_for_the_program(clocks);
    service_irqs();
}

void timer_reset() { state.timer = timer_state{false, 0, 0, 0, host_clocks(), 0, false, 0}; }

void drive_timer(uint32_t clocks_per_latch)
{
    follow_the_host();
    state.timer.driven = true;
    state.timer.step = clocks_per_latch;
}

void advance_timer(uint64_t clocks)
{
    drive_timer(state.timer.step);
    advance_to(state.timer.now + clocks);
}

void pit_write(uint16_t port, uint8_t value)
{
    timer_state &m = state.timer;
    follow_the_host();
    if (port == PIT_CONTROL) {
        if ((value >> channel_bits_shift) == speaker_channel)
            speaker_pit_control(value);
        if ((value >> channel_bits_shift) != 0)
            return;  // another channel
        if (((value >> access_bits_shift) & access_mask) == access_latch) {
            if (m.driven)
                advance_to(m.now + m.step);
            m.latch = count_now();
            m.latched = true;
            m.read_phase = 0;
            return;
        }
        if (out_low())
            add_bios_ticks(1);
        state.pit_control = value;
        state.pit_byte_phase = 0;
        return;
    }
    if (state.pit_byte_phase == 0)
        state.pit_reload = uint16_t((state.pit_reload & 0xFF00) | value);
    else
        state.pit_reload = uint16_t((state.pit_reload & 0x00FF) | (value << 8));
    state.pit_byte_phase ^= 1;
    if (state.pit_byte_phase == 0)
        m.period_start = m.now;  // the new count loads: a period begins
}

uint8_t pit_read(uint16_t)
{
    timer_state &m = state.timer;
    if (!m.latched)
        follow_the_host();
    const uint16_t count = m.latched ? m.latch : count_now();
    const uint8_t byte = m.read_phase == 0 ? uint8_t(count) : uint8_t(count >> 8);
    m.read_phase ^= 1;
    if (m.read_phase == 0)
        m.latched = false;
    return byte;
}

}  // namespace sim

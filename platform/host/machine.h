// Internal state of the simulated PC, shared by its device models.
#ifndef PLATFORM_HOST_MACHINE_H
#define PLATFORM_HOST_MACHINE_H

#include <platform/keyboard_irq.h>
#include <platform/pc.h>
#include <sim/sim.h>

#include "sound_state.h"

#include <cstdint>
#include <deque>

namespace sim {

// The 16-bit view of the registers that the simulated services read and
// write; each gateway converts its own block to and from it.
struct cpu_regs {
    uint16_t ax, bx, cx, dx, si, di;
    uint16_t flags;
};

struct dac_state {
    rgb entries[256];
    uint8_t mask;
    uint8_t write_index, write_phase;
    uint8_t read_index, read_phase;
    uint8_t latch[3];
    bool reading;  // the last index written was the read index
};

// What the simulated BIOS and mouse driver report.
constexpr uint8_t mode13_columns = 40;  // text columns in the BIOS data area
constexpr uint8_t text_columns = 80;
constexpr uint8_t text_rows = 25;
constexpr uint16_t mouse_home_x = 320;  // centre of the driver's 640 x 200 in mode 13h
constexpr uint16_t mouse_home_y = 100;
constexpr uint16_t mouse_buttons = 3;
constexpr int16_t mouse_hidden = -1;  // the show count after a reset

struct mouse_state {
    bool installed;
    uint16_t x, y, buttons;
    int16_t show_count;  // pointer shown while this is 0; starts hidden at -1
};

// The keyboard, its controller and IRQ 1 at the master PIC.
struct keyboard_state {
    std::deque<uint8_t> sending;  // bytes the keyboard has yet to hand the controller
    bool output_full;             // a byte waits at port 60h
    uint8_t output;
    bool irq_pending;  // raised by the last byte, not yet taken
    bool in_service;   // taken, not yet acknowledged
    bool delivering;
    keyboard_irq_function on_irq;  // the program's handler, or none: the BIOS's
    keyboard_irq_function on_break;
    uint8_t bios_skip;  // bytes of an E0h or E1h sequence the BIOS still skips
};

// PIT channel 0's count, in input clocks.
struct timer_state {
    bool driven;            // by the test, not by the host's clock
    uint32_t step;          // clocks added at every latch command while driven
    uint64_t now;           // since power-on
    uint64_t period_start;  // when the current period began
    int64_t host_origin;    // the host's clock at power-on, in its clocks
    uint16_t latch;
    bool latched;
    uint8_t read_phase;  // the low byte is read next, or the high one
};

struct machine {
    uint16_t window_register;
    bool tracing;
    std::vector<event> events;
    dac_state dac;
    mouse_state mouse;
    bool dpmi_refuses;
    uint16_t dpmi_error;
    std::deque<uint16_t> keys;
    bool retrace;        // the level the last unpaced read gave
    bool retrace_paced;  // the status register follows the machine's time
    std::deque<int64_t> queued_ticks;
    std::deque<int32_t> queued_seconds;
    bool tick_started;
    int64_t tick_origin;
    uint8_t pit_control;
    uint16_t pit_reload;
    uint8_t pit_byte_phase;
    timer_state timer;
    keyboard_state keyboard;
    sound_state sound;
};

extern machine state;

// Stops the program with a message naming what it did outside what the
// simulated PC (or the hardware it stands for) supports.
[[noreturn]] void fault(const char *format, ...) __attribute__((format(printf, 1, 2)));

void record(const event &e);
void update_window_direct();

// Runs the simulated handler of a software interrupt; a vector with no
// handler is a fault.
void run_interrupt(uint8_t vector, cpu_regs &regs);
void video_bios(cpu_regs &regs);
void mouse_driver(cpu_regs &regs);
void keyboard_bios(cpu_regs &regs);

void dac_reset();
void timer_reset();
void keyboard_reset();
void pit_write(uint16_t port, uint8_t value);
uint8_t pit_read(uint16_t port);
uint8_t keyboard_port_read(uint16_t port);
void pic_write(uint16_t port, uint8_t value);
int64_t host_clocks();  // the host's steady clock, in input clocks
// The machine's time in input clocks since power-on, brought up to date;
// and the machine idling until `clocks`, the host sleeping as long.
uint64_t machine_clocks();
void idle_until(uint64_t clocks);
uint8_t input_status_read();
void port_write(uint16_t port, uint8_t value);
uint8_t port_read(uint16_t port);

// The PICs of irq_hook.h (irq_hook.cpp): requests looked at and handed to
// the program's functions; IRQ 0s owed by the PIT periods that ended; an
// end of interrupt at the master (0) or slave (1).
void irq_reset();
void service_irqs();
bool irqs_hooked();
void timer_periods_ended(uint64_t periods);
void pic_end_of_interrupt(uint8_t controller);

}  // namespace sim

#endif

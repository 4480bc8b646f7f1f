// The simulated PC: the state of the machine a host build runs on, and the
// controls that tests (and developers running their programs on Linux) use
// to look at it and to steer it.
//
// The simulator holds state (memory, DAC, video mode, mouse, clocks); its
// trace, when switched on, holds the order of what the program did.
#ifndef PLATFORM_HOST_SIM_H
#define PLATFORM_HOST_SIM_H

#include <platform/hw.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace sim {

// Power-on state: memory zeroed, text mode 03h in the BIOS data area, the
// window register empty, DAC black with mask FFh, a mouse driver installed,
// no key waiting and IRQ 1 to the BIOS, the timer on the host's clock,
// the retrace paced unless SIM_PACING=0, the DPMI host accepting, clocks on
// the host's time, trace off and empty.
void reset();

// Conventional memory, by linear address.
uint8_t *memory();
uint8_t read8(uint32_t linear);
uint32_t linear_of(uint32_t program_address);  // far -> linear in the 16-bit model

// ---- trace -------------------------------------------------------------
enum class op : uint8_t { read, write, port_in, port_out, interrupt, select };

struct event {
    op kind;
    uint8_t width;     // bytes for memory, 1 for ports
    uint32_t address;  // memory: as the program gave it; port; interrupt vector
    uint32_t linear;   // memory: linear address
    uint32_t value;    // memory and ports
    bool refused;      // interrupt: the DPMI host refused it
    interrupt_regs before;
    interrupt_regs after;
};

void trace_on();
void trace_off();
void clear_trace();
const std::vector<event> &trace();

// ---- devices -----------------------------------------------------------
struct rgb {
    uint8_t red, green, blue;
};
rgb dac(uint8_t index);
void set_dac(uint8_t index, rgb colour);  // as if loaded by someone else
uint8_t dac_pixel_mask();

uint8_t video_mode();  // BIOS data area byte 0040:0049

// The VGA's vertical retrace at the input status register.  Paced, it comes
// 70 times a second of the machine's time (the timer's below), and a read
// idles the machine, and the host with it, until the bit next changes:
// waiting for a retrace takes as long as on the VGA, and 35 waits are
// exactly half a second of the program's clock.  Unpaced, the bit flips at
// every read and no time passes.  Power-on: paced, unless the environment
// has SIM_PACING=0.
void pace_retrace(bool on);
bool retrace_paced();

void remove_mouse();  // INT 33h then changes nothing
void install_mouse();
void move_mouse(uint16_t x, uint16_t y, uint16_t buttons = 0);
bool mouse_pointer_visible();

// Keys for INT 16h, as AX: scan code in the high byte, character in the low.
void press_key(uint16_t key);

// The keyboard sends `codes` (set-1 make and break codes and their E0h and
// E1h prefixes) to its controller one at a time, each once the last was
// read from port 60h; each raises IRQ 1, which goes to the program's
// handler (keyboard_install) or else to the BIOS's, which puts each make
// code without a prefix in the INT 16h queue as its scan code with no
// character.  A handler that does not read port 60h, or does not
// acknowledge the PIC (EOI at port 20h), gets no further IRQ 1, as on the
// machine.  scan_codes_waiting: bytes sent and not yet read.
void send_scan_codes(std::initializer_list<uint8_t> codes);
size_t scan_codes_waiting();
bool keyboard_irq_hooked();  // IRQ 1 goes to the program
// DOS's Ctrl-Break handling, which runs the program's INT 23h handler.
void ctrl_break();

void refuse_dpmi(uint16_t error_code);  // every 0300h call fails
void accept_dpmi();

// ---- clocks ------------------------------------------------------------
// Raw readings returned by the next calls of the tick source (before
// tick_clock subtracts its first reading) and of time(); once a queue is
// empty the host's clocks take over again.
void queue_ticks(std::initializer_list<int64_t> raw_counts);
void queue_seconds(std::initializer_list<int32_t> seconds);
uint8_t pit_control();  // last control word for channel 0
uint16_t pit_reload();

// PIT channel 0 counts its input clocks (CLOCK_TICKS_PER_SECOND) down
// from its reload, in mode 2 or 3 (by 2, twice a period), and a control
// word written while OUT is low (mode 3's second half, mode 2's last
// clock) is an IRQ 0 of its own; each period's end is a BIOS tick: the
// count at 0040:006Ch goes up by one, and from a day's count back to 0
// with the midnight flag at 0040:0070h set.  Time follows the host's clock
// (brought up to date at every access of the timer's ports) until
// drive_timer: from then on it moves by advance_timer, and by
// clocks_per_latch at every latch command, so that a program waiting on
// the timer goes on.
void drive_timer(uint32_t clocks_per_latch = 0);
void advance_timer(uint64_t clocks);

// ---- sound -------------------------------------------------------------
// The card in the machine: none (its ports are the empty bus, FFh), a
// silent one (it holds its ports at 00h and never answers a reset), or a
// Sound Blaster 2.0 (DSP 2.01, an OPL2), Pro 2 (3.02, an OPL3) or 16 (4.05,
// an OPL3, its IRQ and DMA channels in mixer registers 80h and 81h).
// Power-on: what SIM_SOUND names (none, silent, sb20, sbpro, sb16) at
// 220h, IRQ 7, DMA 1, high DMA 5, as DOSBox's; none when it is not set.
// The BLASTER string the program sees is the process's environment
// variable: set_blaster sets it (nullptr: unset).
enum class sound_card : uint8_t { none, silent, sb20, sb_pro, sb16 };
enum class fm_chip : uint8_t { none, opl2, opl3 };
struct sound_settings {
    sound_card card;
    uint16_t base;
    uint8_t irq, dma, high_dma;
    fm_chip opl;
};
sound_settings sound_card_settings(sound_card card);  // at 220h, 7, 1, 5, with its chip
void set_sound(const sound_settings &settings);       // the card and chip as at power-on
sound_settings sound();
void set_blaster(const char *text);

// The card's time runs on the machine's (the timer's below) and moves one
// microsecond more at every access of a sound port, as an ISA bus cycle
// takes: the DSP's reset answer (after a pulse of 3 us, 20 us later), the
// OPL's timers and the samples played count in it.
uint64_t sound_microseconds();

// What the DSP played: its samples as 16-bit signed values, interleaved
// when stereo, at the rate and channels of the first block played.  With
// SIM_SOUND_WAV set, the program leaves them there as a WAV file when it
// exits.
struct played_sound {
    uint32_t rate;
    uint8_t channels;
    std::vector<int16_t> samples;
};
const played_sound &sound_played();
bool dsp_speaker_on();
uint16_t dsp_version();

// The OPL's registers (bank 1 is the OPL3's second) and every write to them.
struct opl_write {
    uint8_t bank, reg, value;
};
const std::vector<opl_write> &opl_writes();
uint8_t opl_register(uint8_t bank, uint8_t reg);

// The PC speaker: PIT channel 2 and the gate and speaker bits of port 61h.
// tone_hz is what the speaker plays: PIT_INPUT_HZ / reload while channel 2
// is a square wave (mode 3) with its count loaded, gated and connected; 0
// otherwise.
struct speaker_state {
    uint8_t control_b;  // port 61h's low four bits as written
    uint8_t mode;
    uint16_t reload;
    bool loaded;
    double tone_hz;
};
speaker_state speaker();

// The 8237s' channels, and the two PICs' masks and requests (IRQ 0-15).
struct dma_channel_state {
    uint16_t base_address, address, base_count, count;
    uint8_t mode, page;
    bool masked, terminal_count;
};
dma_channel_state dma_channel(uint8_t channel);
uint8_t pic_mask(uint8_t controller);  // 0: master (21h), 1: slave (A1h)
bool irq_requested(uint8_t irq);

// irq_hook.h's lines: a request is latched on the rising edge of a line
// (the card's) and at each PIT period's end (IRQ 0), and handed to the
// program's function while the line is unmasked and not in service, none
// of higher priority is, and interrupts are enabled; it stays in service
// until an end of interrupt at its PIC (or the function chains to the
// BIOS).  Requests are looked at after every port access, when interrupts
// come back on, and each millisecond while the machine idles.
bool irq_hooked(uint8_t irq);
uint32_t irqs_delivered(uint8_t irq);  // since power-on
bool irq_in_service(uint8_t irq);
// Where the next DMA buffers come from (power-on: 20000h), so that a test
// can put one against a 64 KB page's end.
void set_dma_area(uint32_t linear);
// What a DOS binding does when a program ends by _Exit, abort or a fault:
// the end writes (irq_end_writes), then every line unhooked.
void end_program();
size_t end_writes_listed();

}  // namespace sim

#endif

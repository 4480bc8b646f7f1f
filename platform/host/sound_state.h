// Internal state of the simulated PC's sound hardware: the Sound Blaster's
// DSP and mixer, the 8237 DMA controllers, the OPL, the PC speaker's half
// of the PIT and port 61h, and the PICs' masks and request lines.
#ifndef PLATFORM_HOST_SOUND_STATE_H
#define PLATFORM_HOST_SOUND_STATE_H

#include <platform/pc/dma.h>
#include <sim/sim.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace sim {

struct dma_channel_registers {
    uint16_t base_address, address, base_count, count;
    uint8_t mode, page;
    bool masked;
};

struct dma_state {
    dma_channel_registers channels[DMA_CHANNELS];
    bool high_byte_next[2];  // each controller's flip-flop
    uint8_t terminal[2];     // each controller's terminal-count bits, cleared by a status read
};

// A DMA output the DSP runs: `length` samples a block (both channels' in
// stereo), `left` of them still to come in this one.
struct dsp_output {
    bool running, auto_init, sixteen_bit, stereo, is_signed, paused, last_block;
    uint32_t length, left;
    uint32_t rate;         // frames a second
    uint64_t start_us;     // when the frames counted from here began
    uint64_t frames_done;  // since start_us
};

struct dsp_state {
    // Reset: the line's level, when it went high, and when the answer comes.
    bool reset_high;
    uint64_t reset_raised_us;
    bool answer_due;
    uint64_t answer_due_us;
    std::deque<uint8_t> answers;
    uint8_t command;  // 0: none waiting for its bytes
    uint8_t bytes_needed, bytes_got;
    uint8_t bytes[3];
    bool speaker;
    uint8_t time_constant;
    uint32_t output_rate;   // 41h's
    bool rate_from_41h;     // the last rate command was 41h
    uint16_t block_length;  // 48h's, less one
    dsp_output output;
    bool irq8, irq16;
    uint8_t mixer_index;
    uint8_t mixer[256];
};

struct opl_state {
    uint8_t address[2];
    uint8_t registers[2][256];
    std::vector<opl_write> writes;
    uint64_t next_overflow_us[2];
    bool timer_running[2];
    uint8_t flags;  // OPL_STATUS_TIMER1 and _TIMER2 as they stood at the last look
};

struct speaker_registers {
    uint8_t control_b;
    uint8_t mode, access;
    uint16_t reload;
    bool loaded, high_byte_next;
};

struct sound_state {
    sound_settings settings;
    uint64_t bus_us;  // the microseconds the ISA accesses added
    dsp_state dsp;
    dma_state dma;
    opl_state opl;
    speaker_registers speaker;
    played_sound played;
    bool refresh_toggle;
    uint8_t pic_masks[2];
    uint16_t irq_lines;  // raised by the card, at the PICs
};

// Routing from ports.cpp and timer.cpp: true when the port is a sound
// device's (its value read in `value`).
bool sound_port_write(uint16_t port, uint8_t value);
bool sound_port_read(uint16_t port, uint8_t &value);
void sound_reset();
void speaker_pit_control(uint8_t value);  // a control word for channel 2

// Between the models.
void bus_cycle();
bool dsp_port_write(uint16_t port, uint8_t value);
bool dsp_port_read(uint16_t port, uint8_t &value);
void dsp_reset_card();
void dsp_catch_up();  // plays the frames the time since the last look owes
bool speaker_port_write(uint16_t port, uint8_t value);
bool speaker_port_read(uint16_t port, uint8_t &value);
bool dma_port_write(uint16_t port, uint8_t value);
bool dma_port_read(uint16_t port, uint8_t &value);
void dma_reset();
// The next byte (8-bit channels) or word (16-bit channels) the channel
// hands its device; false when the channel is masked.
bool dma_transfer(uint8_t channel, uint16_t &value);
bool opl_port_write(uint16_t port, uint8_t value);
bool opl_port_read(uint16_t port, uint8_t &value);
void opl_reset();
void raise_irq(uint8_t irq);
void lower_irq(uint8_t irq);

}  // namespace sim

#endif

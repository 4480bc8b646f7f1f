// The keyboard: IRQ 1 (through the binding's keyboard_irq.h) decodes the
// controller's set-1 bytes into the table of held keys and the queue of
// presses; keyboard_remove hands the BIOS its keyboard back.
#include "gfx.h"
#include "keyboard_layout.h"
#include "model.h"

#include <platform/keyboard_irq.h>
#include <stdlib.h>

extern "C" {
volatile uint8_t key_down[128];
}

namespace {

// The positions run on through 0-255, a multiple of the size, and are
// taken modulo the size: head == tail is empty, tail - head == size full.
constexpr uint8_t queue_entries = 32;
constexpr uint8_t queue_mask = queue_entries - 1;
volatile uint16_t queue[queue_entries];
volatile uint8_t queue_head;  // of the next press to read
volatile uint8_t queue_tail;  // of the next press to come

// Where the decoder is in a sequence: after E0h, or one or two bytes into
// the rest of an E1h sequence (1Dh 45h, or 9Dh C5h).
enum class sequence : uint8_t { none, e0, e1, e1_second };
volatile sequence state;

bool installed;
bool exit_registered;

constexpr uint8_t fake_left_shift = 0x2A, fake_right_shift = 0x36;  // after E0h
constexpr uint8_t pause_code = 0x45;                                // the second half of E1h's

void press(uint8_t key)
{
    const bool shifted = key_down[KEY_LEFT_SHIFT] || key_down[KEY_RIGHT_SHIFT];
    if (uint8_t(queue_tail - queue_head) == queue_entries)
        return;  // full: the press is dropped, as the BIOS drops one
    queue[queue_tail & queue_mask] = uint16_t(key << 8 | gfx::key_character(key, shifted));
    queue_tail = uint8_t(queue_tail + 1);
}

void key_event(uint8_t key, bool released)
{
    key_down[key] = released ? 0 : 1;
    if (!released)
        press(key);
}

void decode(uint8_t byte)
{
    const uint8_t code = byte & SCAN_CODE_MASK;
    const bool released = (byte & SCAN_BREAK) != 0;
    switch (state) {
    case sequence::e1: state = sequence::e1_second; return;
    case sequence::e1_second:
        state = sequence::none;
        if (code == pause_code)
            key_event(KEY_PAUSE, released);
        return;
    case sequence::e0: {
        state = sequence::none;
        const uint8_t key = code == fake_left_shift || code == fake_right_shift ? 0 : gfx::extended_key(code);
        if (key != 0)
            key_event(key, released);
        return;
    }
    case sequence::none: break;
    }
    if (byte == SCAN_PREFIX_E0) {
        state = sequence::e0;
    } else if (byte == SCAN_PREFIX_E1) {
        state = sequence::e1;
    } else if (code != 0 && code < gfx::first_extended_key) {
        key_event(code, released);
    }
}

// Bytes the binding's real-mode handler kept come first: they are older.
void decode_kept_bytes()
{
    for (int byte; (byte = keyboard_irq_real_mode_byte()) >= 0;)
        decode(uint8_t(byte));
}

void on_irq()
{
    decode_kept_bytes();
    decode(port_in8(KBC_DATA));
    port_out8(PIC1_COMMAND, PIC_EOI);
}

void clear()
{
    for (uint8_t i = 0; i < sizeof key_down; i++)
        key_down[i] = 0;
    queue_head = queue_tail = 0;
    state = sequence::none;
}

void set_bits(uint16_t offset, uint8_t mask, uint8_t bits)
{
    const uint32_t address = gfx::bios_data_address(offset);
    poke8(address, uint8_t((peek8(address) & ~mask) | bits));
}

uint8_t held(uint8_t key, uint8_t bit) { return key_down[key] ? bit : 0; }

// The BIOS's shift, Ctrl and Alt flags as the keys stand now, and no
// sequence half read: it saw none of the keys while the handler was in.
void give_the_bios_its_flags()
{
    const bool ctrl = key_down[KEY_LEFT_CTRL] || key_down[KEY_RIGHT_CTRL];
    const bool alt = key_down[KEY_LEFT_ALT] || key_down[KEY_RIGHT_ALT];
    set_bits(BDA_KEYBOARD_FLAGS_OFFSET, KEYBOARD_FLAGS_HELD,
             uint8_t(held(KEY_RIGHT_SHIFT, KEYBOARD_FLAG_RIGHT_SHIFT) |
                     held(KEY_LEFT_SHIFT, KEYBOARD_FLAG_LEFT_SHIFT) | (ctrl ? KEYBOARD_FLAG_CTRL : 0) |
                     (alt ? KEYBOARD_FLAG_ALT : 0)));
    set_bits(
        BDA_KEYBOARD_FLAGS2_OFFSET, KEYBOARD_FLAGS2_HELD,
        uint8_t(held(KEY_LEFT_CTRL, KEYBOARD_FLAG2_LEFT_CTRL) | held(KEY_LEFT_ALT, KEYBOARD_FLAG2_LEFT_ALT)));
    set_bits(BDA_KEYBOARD_STATUS_OFFSET, KEYBOARD_STATUS_HELD,
             uint8_t(held(KEY_RIGHT_CTRL, KEYBOARD_STATUS_RIGHT_CTRL) |
                     held(KEY_RIGHT_ALT, KEYBOARD_STATUS_RIGHT_ALT)));
}

}  // namespace

extern "C" {

int keyboard_install(void)
{
    if (installed)
        return 0;
    // Registered before anything changes: without it the vector could
    // outlive the program.
    if (!exit_registered) {
        if (atexit(keyboard_remove) != 0)
            return -1;
        exit_registered = true;
    }
    clear();
    if (keyboard_irq_hook(on_irq, keyboard_remove) != 0)
        return -1;
    installed = true;
    return 0;
}

void keyboard_remove(void)
{
    if (!installed)
        return;
    keyboard_irq_unhook();
    installed = false;
    give_the_bios_its_flags();
    clear();
}

uint16_t keyboard_read(void)
{
    const uint32_t interrupts = keyboard_irq_disable();
    decode_kept_bytes();
    uint16_t key = 0;
    if (queue_head != queue_tail) {
        key = queue[queue_head & queue_mask];
        queue_head = uint8_t(queue_head + 1);
    }
    keyboard_irq_restore(interrupts);
    return key;
}
}

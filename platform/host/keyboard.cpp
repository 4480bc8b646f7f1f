// The simulated PC's keyboard: the keyboard handing its bytes to the
// controller one at a time, each raising IRQ 1 once it waits at port 60h;
// the master PIC holding off the next IRQ 1 until the last is acknowledged;
// the BIOS's own IRQ 1 handler, for when the program has none; and the
// binding of keyboard_irq.h: the program's handler called for each IRQ 1,
// and its Ctrl-Break function called by sim::ctrl_break.
#include "machine.h"

namespace sim {

namespace {

constexpr uint8_t e0_bytes_skipped = 1, e1_bytes_skipped = 2;

keyboard_state &keyboard() { return state.keyboard; }

uint8_t take_output()
{
    keyboard().output_full = false;
    return keyboard().output;
}

// Each make code without a prefix goes to the INT 16h queue as its scan
// code, with no character.
void bios_keyboard_irq()
{
    keyboard_state &k = keyboard();
    const uint8_t byte = take_output();
    if (k.bios_skip > 0)
        k.bios_skip--;
    else if (byte == SCAN_PREFIX_E0)
        k.bios_skip = e0_bytes_skipped;
    else if (byte == SCAN_PREFIX_E1)
        k.bios_skip = e1_bytes_skipped;
    else if (!(byte & SCAN_BREAK))
        state.keys.push_back(uint16_t(byte << 8));
    k.in_service = false;
}

// Moves the next byte to the controller when it is free, and lets IRQ 1 in
// while the PIC has none in service.
void deliver()
{
    keyboard_state &k = keyboard();
    if (k.delivering)
        return;
    k.delivering = true;
    for (;;) {
        if (!k.output_full && !k.sending.empty()) {
            k.output = k.sending.front();
            k.sending.pop_front();
            k.output_full = true;
            k.irq_pending = true;
        }
        if (!k.irq_pending || k.in_service)
            break;
        k.irq_pending = false;
        k.in_service = true;
        if (k.on_irq)
            k.on_irq();
        else
            bios_keyboard_irq();
    }
    k.delivering = false;
}

}  // namespace

void keyboard_reset() { state.keyboard = keyboard_state{}; }

uint8_t keyboard_port_read(uint16_t port)
{
    if (port == KBC_DATA)
        return take_output();
    return uint8_t(KBC_SYSTEM_FLAG | KBC_NOT_INHIBITED | (keyboard().output_full ? KBC_OUTPUT_FULL : 0));
}

void pic_write(uint16_t, uint8_t value)
{
    if (value == PIC_EOI) {
        keyboard().in_service = false;
        pic_end_of_interrupt(0);
    }
}

void send_scan_codes(std::initializer_list<uint8_t> codes)
{
    keyboard().sending.insert(keyboard().sending.end(), codes);
    deliver();
}

size_t scan_codes_waiting() { return keyboard().sending.size() + (keyboard().output_full ? 1 : 0); }

bool keyboard_irq_hooked() { return keyboard().on_irq != nullptr; }

void ctrl_break()
{
    if (keyboard().on_break)
        keyboard().on_break();
}

}  // namespace sim

extern "C" {

int keyboard_irq_hook(keyboard_irq_function on_irq, keyboard_irq_function on_break)
{
#if !PLATFORM_16BIT
    if (sim::state.dpmi_refuses)
        return -1;  // 0205h refused like every other DPMI call
#endif
    sim::keyboard().on_irq = on_irq;
    sim::keyboard().on_break = on_break;
    return 0;
}

void keyboard_irq_unhook(void)
{
    sim::keyboard().on_irq = nullptr;
    sim::keyboard().on_break = nullptr;
}

int keyboard_irq_real_mode_byte(void) { return -1; }

// Nothing interrupts the program on the simulated PC: IRQ 1 comes only
// while a test sends codes.
uint32_t keyboard_irq_disable(void) { return 0; }
void keyboard_irq_restore(uint32_t) { }
}

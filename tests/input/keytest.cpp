// KEYTEST: the keyboard on the machine itself (KEYTEST.COM, KEYTEST.EXE).
// Installed, IRQ 1's vector points at the library; key codes given to the
// installed handler (inject.h) arrive in key_down and keyboard_read, E0h
// and E1h sequences included, and a real IRQ 1 (the keyboard's answer to a
// command) is taken and acknowledged with the BIOS's buffer left alone.  In
// the 32-bit build a code taken in real mode arrives at the next
// keyboard_read, and a Ctrl-Break through DOS leaves it installed (the
// host ignores Ctrl-C).  Removed, the vector is the BIOS's again, whose
// shift and Alt flags match the keys held, and the BIOS turns codes into
// keys with them.  One line per check; the exit status is the number of
// failures.
#include <gfx/gfx.h>
#include <platform/keyboard_irq.h>
#include <stdio.h>

#include "../dos/check.h"
#include "inject.h"

#if !PLATFORM_16BIT
extern "C" uint16_t dos32_image_segment;  // the start-up's (platform/dos32/startup.h)
#endif

namespace {

uint32_t ivt(uint8_t vector) { return peek32(uint32_t(vector) * IVT_ENTRY_BYTES); }

uint8_t bda(uint16_t offset)
{
#if PLATFORM_16BIT
    return peek8(uint32_t(BDA_SEGMENT) << 16 | offset);
#else
    return peek8((uint32_t(BDA_SEGMENT) << PARAGRAPH_SHIFT) + offset);
#endif
}

// Byte strings (there is no <initializer_list> here): codes to give the
// handler, the keys expected held.  Presses end at a 0.
bool inject(const char *bytes)
{
    bool each_once = true;
    for (; *bytes; bytes++)
        each_once &= inject_scan_code(uint8_t(*bytes)) == 1;
    return each_once;
}

bool held_exactly(const char *keys)
{
    unsigned count = 0, expected = 0;
    for (unsigned i = 0; i < sizeof key_down; i++)
        count += key_down[i];
    for (; *keys; keys++, expected++)
        if (!key_down[uint8_t(*keys)])
            return false;
    return count == expected;
}

bool presses_are(const uint16_t *keys)
{
    for (; *keys; keys++)
        if (keyboard_read() != *keys)
            return false;
    return keyboard_read() == 0;
}

interrupt_regs bios_keyboard(uint8_t function)
{
    interrupt_regs regs = {};
    regs.ax = uint16_t(function << 8);
    call_real_interrupt(INT_KEYBOARD, &regs);
    return regs;
}

bool bios_buffer_empty() { return (bios_keyboard(KEYBOARD_PEEK).flags & FLAG_ZERO) != 0; }

struct sequence {
    const char *name;
    const char *bytes;
    uint16_t presses[3];
    const char *held;
};

void test_sequences()
{
    const sequence cases[] = {
        {"a make code holds the key and queues its press", "\x1E", {0x1E61}, "\x1E"},
        {"its break code releases it", "\x9E", {}, ""},
        {"Left Shift held shifts the character", "\x2A\x1E\x9E\xAA", {0x2A00, 0x1E41}, ""},
        {"E0h 48h is Up, not keypad 8", "\xE0\x48", {KEY_UP << 8}, "\x67"},
        {"E0h C8h releases Up", "\xE0\xC8", {}, ""},
        {"E0h 1Dh is Right Ctrl, not Left", "\xE0\x1D", {KEY_RIGHT_CTRL << 8}, "\x61"},
        {"E0h 9Dh releases it", "\xE0\x9D", {}, ""},
        {"the E1h sequence is one press of Pause", "\xE1\x1D\x45\xE1\x9D\xC5", {KEY_PAUSE << 8}, ""},
    };
    for (const auto &c : cases) {
        const bool taken = inject(c.bytes);
        const bool held = held_exactly(c.held);
        check(taken && held && presses_are(c.presses), c.name);
    }
}

// The keyboard answers a command with FAh through IRQ 1.  With interrupts
// off the answer waits at the controller with IRQ 1 requested; once they
// are on, the handler has read it and acknowledged the PIC.
constexpr uint8_t keyboard_enable = 0xF4;
constexpr uint32_t patience = 1000000;

uint8_t pic_register(uint8_t which)
{
    port_out8(PIC1_COMMAND, which);
    return port_in8(PIC1_COMMAND);
}

bool real_irq_taken_and_acknowledged()
{
    const uint32_t interrupts = keyboard_irq_disable();
    uint32_t n = 0;
    while ((port_in8(KBC_STATUS) & KBC_INPUT_FULL) && n < patience)
        n++;
    port_out8(KBC_DATA, keyboard_enable);
    for (n = 0; !(port_in8(KBC_STATUS) & KBC_OUTPUT_FULL) && n < patience; n++) { }
    const bool requested = (pic_register(PIC_READ_IRR) & (1 << KEYBOARD_IRQ)) != 0;
    keyboard_irq_restore(interrupts);
    for (n = 0; (port_in8(KBC_STATUS) & KBC_OUTPUT_FULL) && n < patience; n++) { }
    const bool read = !(port_in8(KBC_STATUS) & KBC_OUTPUT_FULL);
    const bool acknowledged = !(pic_register(PIC_READ_ISR) & (1 << KEYBOARD_IRQ));
    return requested && read && acknowledged;
}

#if !PLATFORM_16BIT
constexpr uint8_t spare_vector = 0x61;

// inject_scan_code for the real-mode vector, in real mode.
int inject_in_real_mode(uint8_t byte)
{
    interrupt_regs regs = {};
    regs.eax = byte;
    call_real_interrupt(spare_vector, &regs);
    return regs.eax & 0xFF;
}

// The injector's real-mode address: its image offset is a multiple of 16.
bool point_spare_vector_at_inject_rm_entry()
{
    const uint32_t offset = uint32_t(uintptr_t(inject_rm_entry));
    uint32_t eax = DPMI_SET_REAL_VECTOR;
    uint8_t refused;
    __asm__ volatile("int $0x31\n\tsetc %1"
                     : "+a"(eax), "=qm"(refused)
                     : "b"(spare_vector), "c"(uint32_t(dos32_image_segment + (offset >> PARAGRAPH_SHIFT))),
                       "d"(0)
                     : "memory", "cc");
    return !refused;
}

void test_real_mode()
{
    check(point_spare_vector_at_inject_rm_entry(), "0201h points a spare vector at the real-mode injector");
    const bool taken = inject_in_real_mode(0x30) == 1;
    check(taken && key_down[0x30] == 0, "a code taken in real mode waits in the real-mode handler's ring");
    check(keyboard_read() == 0x3062 && key_down[0x30] == 1, "and arrives at the next keyboard_read");
    check(inject_in_real_mode(0xB0) == 1 && keyboard_read() == 0 && held_exactly(""),
          "its break code too, in the order they came");
    const uint32_t ours = ivt(INT_KEYBOARD_IRQ);
    interrupt_regs regs = {};
    call_real_interrupt(INT_DOS_CTRL_C, &regs);
    const uint16_t a[] = {0x1E61, 0};
    check(ivt(INT_KEYBOARD_IRQ) == ours && inject("\x1E\x9E") && presses_are(a),
          "DOS's Ctrl-Break (INT 23h) leaves it installed: the host ignores Ctrl-C");
}
#endif

// A key through the BIOS's own handler, now at the vector.
bool bios_types(const char *bytes, uint16_t key)
{
    for (; *bytes; bytes++)
#if PLATFORM_16BIT
        inject_scan_code(uint8_t(*bytes));
#else
        inject_in_real_mode(uint8_t(*bytes));
#endif
    if (bios_buffer_empty())
        return false;
    const uint16_t got = bios_keyboard(KEYBOARD_READ).ax;
    if (got != key)
        printf("# the BIOS typed %04X\n", unsigned(got));
    return got == key && bios_buffer_empty();
}

}  // namespace

int main()
{
    const uint32_t bios_vector = ivt(INT_KEYBOARD_IRQ);
    check(keyboard_install() == 0, "keyboard_install succeeds");
    check(keyboard_install() == 0, "and succeeds again, installed already");
    check(ivt(INT_KEYBOARD_IRQ) != bios_vector, "IRQ 1's real-mode vector is the library's");
    test_sequences();
    check(real_irq_taken_and_acknowledged(), "a real IRQ 1 is taken and the PIC acknowledged");
    check(real_irq_taken_and_acknowledged(), "and the next one too");
    check(held_exactly("") && keyboard_read() == 0, "the keyboard's answers are no keys");
    check(bios_buffer_empty(), "the BIOS's buffer stays empty while it is installed");
#if !PLATFORM_16BIT
    test_real_mode();
#endif
    check(inject("\x2A\xE0\x38"), "Left Shift and Right Alt held at the removal");
    keyboard_remove();
    check(ivt(INT_KEYBOARD_IRQ) == bios_vector, "keyboard_remove puts the BIOS's vector back");
    check((bda(BDA_KEYBOARD_FLAGS_OFFSET) & KEYBOARD_FLAGS_HELD) ==
                  (KEYBOARD_FLAG_LEFT_SHIFT | KEYBOARD_FLAG_ALT) &&
              (bda(BDA_KEYBOARD_FLAGS2_OFFSET) & KEYBOARD_FLAGS2_HELD) == 0 &&
              (bda(BDA_KEYBOARD_STATUS_OFFSET) & KEYBOARD_STATUS_HELD) == KEYBOARD_STATUS_RIGHT_ALT,
          "the BIOS's flags show the keys held");
    check(bios_types("\x1E\x9E", 0x1E00), "the BIOS's handler takes A for Alt-A, Right Alt held");
    check(bios_types("\xE0\xB8\x1E\x9E", 0x1E41), "a shifted A once Alt is let go");
    check(bios_types("\xAA\x1E\x9E", 0x1E61), "and a plain one once Shift is");
    check(held_exactly("") && keyboard_read() == 0, "removed, it takes no keys");
    return checks_done();
}

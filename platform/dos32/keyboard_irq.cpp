// keyboard_irq.h under DPMI: IRQ 1's protected-mode vector (0204h, 0205h)
// and real-mode vector (0200h, 0201h) pointed at keyboard_irq.asm's
// entries, the image (their code, data and stacks, and everything the C
// function reaches) locked for interrupt time (0600h, 0601h); a host may
// refuse to lock conventional memory, which is never paged out, so only a
// refused lock of an image reaching above 1 MB is fatal; the bytes of
// the real-mode entry's ring handed out in order.  A vector the host
// refuses undoes what was done before it.  The host puts both vectors back
// however the client ends (it keeps the protected-mode ones in the
// client's own table, and restores the real-mode ones set with 0201h).
#include <platform/keyboard_irq.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>
#include <platform/pc/keyboard.h>

#include "image_address.h"
#include "int31.h"
#include "keyboard_ring.h"

extern "C" {
void dos32_keyboard_pm_entry();
extern char dos32_keyboard_rm_entry[];
extern keyboard_irq_function dos32_keyboard_irq_function;
extern uint16_t dos32_keyboard_data_selector;
extern volatile uint8_t dos32_keyboard_ring[];
extern volatile uint8_t dos32_keyboard_ring_head;
extern volatile uint8_t dos32_keyboard_ring_tail;
extern char __image_end[];  // image.ld
}

namespace {

constexpr uint8_t ring_mask = KEYBOARD_RING_BYTES - 1;

constexpr uint32_t conventional_end = 0x100000;  // 1 MB: nothing below it is paged

bool hooked;
bool locked;
uint32_t old_real_vector;  // segment:offset
uint16_t old_pm_selector;
uint32_t old_pm_offset;

uint32_t image_bytes() { return uint32_t(uintptr_t(__image_end)); }

bool lock(uint32_t function)
{
    const uint32_t base = dos32_image_base(), bytes = image_bytes();
    int31_regs r = {function, base >> 16, base & 0xFFFF, 0, bytes >> 16, bytes & 0xFFFF};
    return int31(r);
}

// Locked, or needing no lock: in conventional memory.
bool lock_image()
{
    locked = lock(DPMI_LOCK_REGION);
    const uint32_t base = dos32_image_base();
    return locked || (base < conventional_end && image_bytes() <= conventional_end - base);
}

void unlock_image()
{
    if (locked)
        lock(DPMI_UNLOCK_REGION);
    locked = false;
}

bool get_real_vector()
{
    int31_regs r = {DPMI_GET_REAL_VECTOR, INT_KEYBOARD_IRQ, 0, 0, 0, 0};
    if (!int31(r))
        return false;
    old_real_vector = (r.ecx & 0xFFFF) << 16 | (r.edx & 0xFFFF);
    return true;
}

bool set_real_vector(uint32_t segment_offset)
{
    int31_regs r = {
        DPMI_SET_REAL_VECTOR, INT_KEYBOARD_IRQ, segment_offset >> 16, segment_offset & 0xFFFF, 0, 0};
    return int31(r);
}

bool get_pm_vector()
{
    int31_regs r = {DPMI_GET_PM_VECTOR, INT_KEYBOARD_IRQ, 0, 0, 0, 0};
    if (!int31(r))
        return false;
    old_pm_selector = uint16_t(r.ecx);
    old_pm_offset = r.edx;
    return true;
}

bool set_pm_vector(uint16_t selector, uint32_t offset)
{
    int31_regs r = {DPMI_SET_PM_VECTOR, INT_KEYBOARD_IRQ, selector, offset, 0, 0};
    return int31(r);
}

uint16_t code_selector()
{
    uint16_t value;
    __asm__("movw %%cs, %0" : "=r"(value));
    return value;
}

// The real-mode entry's address: its image offset is a multiple of 16.
uint32_t real_mode_entry()
{
    const uint32_t offset = uint32_t(uintptr_t(dos32_keyboard_rm_entry));
    return uint32_t(dos32_image_segment + (offset >> PARAGRAPH_SHIFT)) << 16;
}

}  // namespace

extern "C" {

uint32_t keyboard_irq_disable(void)
{
    uint32_t flags;
    __asm__ volatile("pushfl\n\t"
                     "popl %0\n\t"
                     "cli"
                     : "=r"(flags)
                     :
                     : "memory");
    return flags;
}

void keyboard_irq_restore(uint32_t state)
{
    if (state & FLAG_INTERRUPT)
        __asm__ volatile("sti" : : : "memory");
}

// The host ignores Ctrl-C while a client runs, and a SIGINT handler's
// INT 23h (ctrl_c.cpp) is the signal's: nothing calls on_break.
int keyboard_irq_hook(keyboard_irq_function on_irq, keyboard_irq_function)
{
    if (hooked)
        return 0;
    dos32_keyboard_irq_function = on_irq;
    dos32_keyboard_data_selector = dos32_data_selector();
    dos32_keyboard_ring_head = dos32_keyboard_ring_tail = 0;
    if (!lock_image())
        return -1;
    const uint32_t interrupts = keyboard_irq_disable();
    bool done = false;
    if (get_real_vector() && get_pm_vector() && set_real_vector(real_mode_entry())) {
        done = set_pm_vector(code_selector(), uint32_t(uintptr_t(dos32_keyboard_pm_entry)));
        if (!done)
            set_real_vector(old_real_vector);
    }
    keyboard_irq_restore(interrupts);
    if (!done) {
        unlock_image();
        return -1;
    }
    hooked = true;
    return 0;
}

void keyboard_irq_unhook(void)
{
    if (!hooked)
        return;
    const uint32_t interrupts = keyboard_irq_disable();
    set_pm_vector(old_pm_selector, old_pm_offset);
    set_real_vector(old_real_vector);
    keyboard_irq_restore(interrupts);
    unlock_image();
    hooked = false;
}

int keyboard_irq_real_mode_byte(void)
{
    if (dos32_keyboard_ring_head == dos32_keyboard_ring_tail)
        return -1;
    const uint8_t byte = dos32_keyboard_ring[dos32_keyboard_ring_head];
    dos32_keyboard_ring_head = uint8_t((dos32_keyboard_ring_head + 1) & ring_mask);
    return byte;
}
}

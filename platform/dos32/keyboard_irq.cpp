// keyboard_irq.h under DPMI: IRQ 1 through irq_hook.h, which points the
// protected-mode vector at its entry and locks the image (a host may
// refuse to lock conventional memory, which is never paged out, so only a
// refused lock of an image reaching above 1 MB is fatal), with the
// real-mode vector at keyboard_irq.asm's handler instead of a callback
// (dos32_irq_hook_real): an IRQ 1 during a trip to real mode only keeps
// its byte in a ring, handed out here in order.  The host puts both
// vectors back however the client ends.
#include <platform/irq_hook.h>
#include <platform/keyboard_irq.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>

#include "image_address.h"
#include "irq_hook_real.h"
#include "keyboard_ring.h"

extern "C" {
extern char dos32_keyboard_rm_entry[];
extern volatile uint8_t dos32_keyboard_ring[];
extern volatile uint8_t dos32_keyboard_ring_head;
extern volatile uint8_t dos32_keyboard_ring_tail;
}

namespace {

constexpr uint8_t keyboard_line = 1;
constexpr uint8_t ring_mask = KEYBOARD_RING_BYTES - 1;

bool hooked;
keyboard_irq_function on_keyboard_irq;

// The keyboard's function reads the byte and acknowledges the PIC itself.
int keyboard_irq() { return on_keyboard_irq(), IRQ_DONE; }

// The real-mode entry's address: its image offset is a multiple of 16.
uint32_t real_mode_entry()
{
    const uint32_t offset = uint32_t(uintptr_t(dos32_keyboard_rm_entry));
    return uint32_t(dos32_image_segment + (offset >> PARAGRAPH_SHIFT)) << 16;
}

}  // namespace

extern "C" {

uint32_t keyboard_irq_disable(void) { return irq_disable(); }

void keyboard_irq_restore(uint32_t state) { irq_restore(state); }

// The host ignores Ctrl-C while a client runs, and a SIGINT handler's
// INT 23h (ctrl_c.cpp) is the signal's: nothing calls on_break.
int keyboard_irq_hook(keyboard_irq_function on_irq, keyboard_irq_function)
{
    if (hooked)
        return 0;
    on_keyboard_irq = on_irq;
    dos32_keyboard_ring_head = dos32_keyboard_ring_tail = 0;
    if (dos32_irq_hook_real(keyboard_line, keyboard_irq, real_mode_entry()) != 0)
        return -1;
    hooked = true;
    return 0;
}

void keyboard_irq_unhook(void)
{
    if (!hooked)
        return;
    irq_unhook(keyboard_line);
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

/*
 * IRQ 1 for the library's keyboard (gfx/keyboard.cpp): what each binding
 * does to point the keyboard's interrupt at a C function and back, and to
 * keep that function out while the program itself touches what it shares
 * with it.
 *
 *  - dos16: the real-mode vector 09h, through an entry that runs the
 *    function on a stack of its own with DS = ES = SS = the program's
 *    segment; the Ctrl-Break vector 23h too, whose entry runs `on_break`
 *    before DOS's own handling continues (DOS ends the program through it);
 *  - dos32: the protected-mode vector 09h (DPMI 0205h), through an entry
 *    that runs the function on a stack of its own with DS = ES = SS = the
 *    program's data, the image locked (0600h); and the real-mode vector 09h
 *    (0201h), whose handler, for an IRQ 1 that comes during a trip to real
 *    mode, takes the byte from the controller, acknowledges the interrupt
 *    and keeps the byte for keyboard_irq_real_mode_byte; `on_break` is not
 *    called (the DPMI host ignores Ctrl-C while a client runs);
 *  - host: the simulated PC's keyboard controller calls the function for
 *    each IRQ 1, and sim::ctrl_break calls `on_break`.
 */
#ifndef PLATFORM_KEYBOARD_IRQ_H
#define PLATFORM_KEYBOARD_IRQ_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*keyboard_irq_function)(void);

/* Called with interrupts disabled; it must read the controller's byte and
 * acknowledge the PIC itself.  Returns 0, or -1 when the vectors cannot be
 * set (nothing is changed then). */
int keyboard_irq_hook(keyboard_irq_function on_irq, keyboard_irq_function on_break);

/* Puts back what keyboard_irq_hook changed; does nothing when not hooked. */
void keyboard_irq_unhook(void);

/* The oldest byte the real-mode handler kept, or -1 when there is none (in
 * every build but dos32, always).  With interrupts disabled. */
int keyboard_irq_real_mode_byte(void);

/* Disables interrupts and returns what keyboard_irq_restore puts back. */
uint32_t keyboard_irq_disable(void);
void keyboard_irq_restore(uint32_t state);

#ifdef __cplusplus
}
#endif

#endif

// irq_hook with a real-mode handler of the caller's own instead of the
// callback that runs the function: for a line whose IRQs during a trip to
// real mode are best served there, without a switch to protected mode
// (the keyboard's, which keeps the controller's byte for later).  The
// handler, 16-bit code in conventional memory, acknowledges the PIC.
#ifndef PLATFORM_DOS32_IRQ_HOOK_REAL_H
#define PLATFORM_DOS32_IRQ_HOOK_REAL_H

#include <platform/irq_hook.h>

// As irq_hook; `real_handler` is a segment:offset.  irq_unhook undoes it.
extern "C" int dos32_irq_hook_real(uint8_t irq, irq_function function, uint32_t real_handler);

#endif

/*
 * The real-mode gateway with segment registers: call_real_interrupt
 * (<platform/hw.h>) with ES and DS loaded from a block before the interrupt
 * and stored back into it after (gateway.asm), for services that take or
 * return an address in ES or DS.  dos16 build only.
 */
#ifndef DOS16_REAL_INTERRUPT_H
#define DOS16_REAL_INTERRUPT_H

#include <platform/hw.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct interrupt_segments {
    uint16_t es;
    uint16_t ds;
} interrupt_segments;

uint16_t call_real_interrupt_segments(uint16_t vector, interrupt_regs *regs, interrupt_segments *segments);

#ifdef __cplusplus
}
#endif

#endif

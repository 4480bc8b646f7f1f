/*
 * A C function on a hardware interrupt line, IRQ 0-15 (0-7 the master
 * PIC's, vectors 08h-0Fh; 8-15 the slave's, 70h-77h), and the port writes
 * that stop a device however the program ends.
 *
 *  - dos16: the real-mode vector, through an entry that runs the function
 *    on a stack of its own with DS = ES = SS = the program's segment;
 *  - dos32: the protected-mode vector (DPMI 0205h), through an entry that
 *    runs it on a stack of its own with the program's data selectors, and
 *    the real-mode vector (0201h) pointed at a real-mode callback (0303h)
 *    that runs the same function for an IRQ that comes during a trip to
 *    real mode (a DOS or BIOS call); the image locked (0600h);
 *  - host: the simulated PIC calls the function for each IRQ the simulated
 *    devices raise on an unmasked line, while interrupts are enabled.
 *
 * The function runs with interrupts disabled and returns IRQ_DONE, having
 * acknowledged the device and the PIC itself (irq_end), or IRQ_CHAIN: the
 * handler that was there before runs next, as if ours were not there (it
 * acknowledges then).  Hooking unmasks the line at its PIC (and the
 * cascade, IRQ 2, for a slave's line); unhooking puts the vector and the
 * mask bits back.  The program's end puts back every line still hooked:
 * dos16's exit steps (exit, _Exit, abort, a CPU fault), dos32's DPMI host
 * (which restores the vectors and the PIC masks however a client ends).
 */
#ifndef PLATFORM_IRQ_HOOK_H
#define PLATFORM_IRQ_HOOK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define IRQ_LINES 16
#define IRQ_DONE 0
#define IRQ_CHAIN 1

typedef int (*irq_function)(void);

/* 0, or -1 for a line out of range or hooked already, or a vector the
 * DPMI host refused (nothing is changed then). */
int irq_hook(uint8_t irq, irq_function function);

/* Puts back the vector and mask bits; does nothing for a line not hooked. */
void irq_unhook(uint8_t irq);

/* The end of interrupt at the PIC(s): the slave's then the master's for
 * IRQ 8-15, the master's for 0-7. */
void irq_end(uint8_t irq);

/* Disables interrupts and returns what irq_restore puts back. */
uint32_t irq_disable(void);
void irq_restore(uint32_t state);

/* ---- At the end ---------------------------------------------------------
 * Port writes made at the program's end however it ends: exit, _Exit,
 * abort, a CPU fault (dos16: an exit step; dos32: in real mode, at the DOS
 * exit the DPMI host makes, the host's own end included; host:
 * sim::end_program), in order, before the lines go back: what stops a
 * device that would go on interrupting or reading memory that is no longer
 * the program's (a DMA channel masked, a DSP reset).  Each write is
 * followed by `settle` reads of port 80h (about a microsecond each), for a
 * device that needs time between writes.  A later call replaces the list;
 * a count of 0 clears it.  Returns 0, or -1 for more than IRQ_END_WRITES. */
#define IRQ_END_WRITES 48

typedef struct irq_end_write {
    uint16_t port;
    uint8_t value;
    uint8_t settle;
} irq_end_write;

int irq_end_writes(const irq_end_write *writes, uint8_t count);

#ifdef __cplusplus
}
#endif

#endif

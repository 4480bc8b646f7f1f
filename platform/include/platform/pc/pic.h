/*
 * The two 8259 interrupt controllers, as the BIOS programs them.  Plain
 * numeric #defines, so that the assembly gets them as pic.inc
 * (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_PIC_H
#define PLATFORM_PC_PIC_H

#define PIC1_COMMAND 0x20
#define PIC1_DATA 0x21 /* the interrupt mask register */
#define PIC2_COMMAND 0xA0
#define PIC2_DATA 0xA1
#define PIC_EOI 0x20          /* OCW2: end of the interrupt in service */
#define PIC_READ_IRR 0x0A     /* OCW3: the next read of the command port gives the IRR */
#define PIC_READ_ISR 0x0B     /* OCW3: ... the in-service register */
#define PIC_LINES 8           /* IRQs per controller; IRQ 8-15 are the slave's */
#define PIC1_VECTOR_BASE 0x08 /* vectors of IRQ 0-7 */
#define PIC2_VECTOR_BASE 0x70 /* ... and of IRQ 8-15 */

#endif

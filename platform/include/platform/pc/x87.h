/*
 * The x87 coprocessor on the PC: with CR0.NE clear an unmasked x87 error
 * drives FERR#, which the PC wires to IRQ 13, and a write to port F0h
 * releases the coprocessor afterwards; the control word's zero-divide
 * mask, and where FNSTENV's 32-bit image keeps the address of the
 * instruction that raised the error.  Plain numeric #defines, so that the
 * assembly gets them as x87.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_X87_H
#define PLATFORM_PC_X87_H

#define X87_ERROR_IRQ 13
#define X87_ERROR_VECTOR 0x10 /* the exception the error is, with CR0.NE set */
#define X87_ERROR_LATCH 0xF0  /* port: writing 0 clears the coprocessor's busy and error latch */

#define X87_ZERO_DIVIDE_MASK 0x04 /* control word: zero divide masked */

#define X87_ENV_BYTES 28 /* FNSTENV in 32-bit protected mode */
#define X87_ENV_FIP 12   /* its doubleword: the instruction's offset */

#endif

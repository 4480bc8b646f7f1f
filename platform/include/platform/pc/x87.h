/*
 * The x87 coprocessor on the PC: with CR0.NE clear an unmasked x87 error
 * drives FERR#, which the PC wires to IRQ 13, and a write to port F0h
 * releases the coprocessor afterwards; the control word's fields, and
 * where FNSTENV's 32-bit image keeps the address of the instruction that
 * raised the error; what FNSTSW leaves in memory when no coprocessor
 * answers.  Plain numeric #defines, so that the assembly gets them as
 * x87.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_X87_H
#define PLATFORM_PC_X87_H

#define X87_ERROR_IRQ 13
#define X87_ERROR_VECTOR 0x10 /* the exception the error is, with CR0.NE set */
#define X87_ERROR_LATCH 0xF0  /* port: writing 0 clears the coprocessor's busy and error latch */

#define X87_ZERO_DIVIDE_MASK 0x04 /* control word: zero divide masked */

/* Control word: every exception masked (bits 0-5, and bit 6, which FNINIT
 * sets too), the precision of + - * / and square root (bits 8-9), the
 * rounding (bits 10-11). */
#define X87_ALL_MASKED 0x7F
#define X87_PRECISION_24 0x000 /* float's significand */
#define X87_PRECISION_53 0x200 /* double's */
#define X87_PRECISION_64 0x300 /* extended, as FNINIT leaves it */
#define X87_ROUND_NEAREST 0x000
#define X87_ROUND_TOWARD_ZERO 0xC00

/* The detection: FNINIT, then FNSTSW over this word.  A coprocessor stores
 * its cleared status word; with none the marker stays. */
#define X87_ABSENT_MARKER 0x5A5A

#define X87_ENV_BYTES 28 /* FNSTENV in 32-bit protected mode */
#define X87_ENV_FIP 12   /* its doubleword: the instruction's offset */

#endif

/*
 * The target description libgcc's unwinder asks of its build: i386 code
 * as gcc -m32 emits it for the DOS image, whose registers and return
 * column -fbuilding-libgcc predefines (__LIBGCC_DWARF_FRAME_REGISTERS__,
 * ...); the words are 32 bits.
 */
#ifndef DOS_UNWIND_TM_H
#define DOS_UNWIND_TM_H

#define MIN_UNITS_PER_WORD 4
#define LIBGCC2_UNITS_PER_WORD 4
/* The unwinder's columns are the DWARF register numbers (GCC's defaults.h). */
#define DWARF_REG_TO_UNWIND_COLUMN(REGNO) (REGNO)

#endif

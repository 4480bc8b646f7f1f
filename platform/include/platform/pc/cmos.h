/*
 * The CMOS RAM and real-time clock's index port, whose bit 7 also masks the
 * NMI.  The port cannot be read back: every write selects a register, so
 * the host leaves status register D selected, which is read-only.  Plain
 * numeric #defines, so that the assembly gets them as cmos.inc
 * (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_CMOS_H
#define PLATFORM_PC_CMOS_H

#define CMOS_INDEX 0x70      /* write: bits 0-6 the register, bit 7 NMI masked */
#define CMOS_NMI_MASKED 0x80 /* bit 7 of a write to CMOS_INDEX */
#define CMOS_STATUS_D 0x0D   /* read-only: the register to leave selected */

#endif

/*
 * The x86 processor: flag and control register bits, segment descriptors
 * and selectors.  Plain numeric #defines, so that the assembly gets them as
 * cpu.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_CPU_H
#define PLATFORM_PC_CPU_H

/* Bits of FLAGS / EFLAGS. */
#define FLAG_CARRY 0x0001
#define FLAG_RESERVED_1 0x0002 /* always reads as 1 */
#define FLAG_ZERO 0x0040
#define FLAG_TRAP 0x0100
#define FLAG_INTERRUPT 0x0200
#define FLAG_IOPL_3 0x3000
#define FLAG_NESTED_TASK 0x4000
#define FLAG_IOPL_NT 0x7000          /* bits 12-14: I/O privilege level, nested task */
#define FLAG_BITS_12_15 0xF000       /* always set on an 8086/8088, always clear on a 286 in real mode */
#define FLAG_ALIGNMENT_CHECK 0x40000 /* can be toggled from a 486 on */
#define FLAG_ID 0x200000             /* can be toggled when CPUID exists */
#define FLAGS_RETURNED 0x0CD5        /* what a real-mode interrupt hands back: CF PF AF ZF SF DF OF */

/* The interrupt vectors, and in real mode their table at address 0: one
 * offset:segment pair per vector. */
#define INTERRUPT_VECTORS 256
#define INT_NMI 2 /* the non-maskable interrupt's vector */

/* The vectors of the CPU's exceptions that the fault reports and the gdb
 * stub take. */
#define EXCEPTION_DIVIDE_ERROR 0x00
#define EXCEPTION_DEBUG 0x01      /* the trap flag, a debug register's hit */
#define EXCEPTION_BREAKPOINT 0x03 /* INT 3 */
#define EXCEPTION_INVALID_OPCODE 0x06
#define EXCEPTION_NO_COPROCESSOR 0x07
#define EXCEPTION_SEGMENT_NOT_PRESENT 0x0B
#define EXCEPTION_STACK_FAULT 0x0C
#define EXCEPTION_GENERAL_PROTECTION 0x0D
#define EXCEPTION_PAGE_FAULT 0x0E
#define IVT_ENTRY_BYTES 4

/* Control register 0. */
#define CR0_PE 1       /* protection enable */
#define CR0_EM 4       /* x87 instructions trap: no coprocessor to run them */
#define CR0_NE 0x20    /* x87 errors as exception 10h; clear: on FERR#, which the PC wires to IRQ 13 */
#define CR0_AM 0x40000 /* with EFLAGS.AC, misaligned accesses at level 3 raise exception 11h */

/* Debug registers: DR7 has an enable bit pair per address register DR0-DR3
 * (the local one at bit 2n) and from bit 16 a 4-bit field each, the access
 * it watches (RW) under the length (LEN: 0, 1 or 3 for 1, 2 or 4 bytes);
 * DR6 bit n says that DR<n>'s condition was met. */
#define DR7_LOCAL_ENABLE 1
#define DR7_LOCAL_EXACT 0x100
#define DR7_FIELDS_SHIFT 16
#define DR7_FIELD_BITS 4
#define DR7_RW_EXECUTE 0
#define DR7_RW_WRITE 1
#define DR7_RW_READ_WRITE 3
#define DR7_LEN_SHIFT 2
#define DR6_HITS 0x0F

/* Descriptors: the access byte, and the 386 extension nibble (the high
 * nibble of byte 6, in the positions DPMI function 0009h takes them in CH). */
#define DESC_PRESENT 0x80
#define DESC_ACCESSED 0x01 /* set by the processor when the segment is loaded */
#define DESC_DPL_SHIFT 5
#define DESC_DPL_MASK 0x60
#define DESC_SEGMENT 0x10 /* code or data (not a system descriptor) */
#define DESC_CODE 0x08
#define DESC_EXPAND_DOWN 0x04 /* data */
#define DESC_WRITABLE 0x02    /* data */
#define DESC_READABLE 0x02    /* code */
#define DESC_TYPE_LDT 0x02    /* system types */
#define DESC_TYPE_TSS386 0x09
#define DESC_TSS_BUSY 0x02
#define DESC_GATE_INT386 0x0E
#define DESC_GRANULAR 0x80 /* the limit counts 4 KB pages */
#define DESC_BIG 0x40      /* 32-bit code, or a 32-bit stack pointer */
#define DESC_EXT_MUST_BE_ZERO 0x20
#define DESC_EXT_BITS 0xF0
#define DESC_BYTES 8
#define DESC_BYTE_LIMIT_MAX 0xFFFFF /* the largest limit without page granularity */
#define DESC_PAGE_OFFSET_BITS 0xFFF

#define SELECTOR_LDT 4 /* TI bit */
#define SELECTOR_RPL_MASK 3
#define SELECTOR_INDEX_SHIFT 3

#endif

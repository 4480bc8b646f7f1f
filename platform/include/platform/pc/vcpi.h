/*
 * The Virtual Control Program Interface (VCPI 1.0): how a protected-mode
 * program finds the memory manager that runs DOS in virtual-8086 mode (its
 * EMM driver, INT 67h), asks it for its protected-mode interface and 4 KB
 * pages, and switches between V86 mode and protected mode through it.
 * Plain numeric #defines, so that the assembly gets them as vcpi.inc
 * (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_VCPI_H
#define PLATFORM_PC_VCPI_H

#define INT_EMS 0x67
#define EMS_DEVICE_NAME_AT 0x0A      /* "EMMXXXX0" at this offset of INT 67h's segment */
#define EMS_NOT_SUPPORTED 0x84       /* AH: the function is not defined */
#define VCPI_FUNCTIONS 0xDE          /* AH of every VCPI call; AH = 0 on success */
#define VCPI_PRESENT 0xDE00          /* BH.BL = the version */
#define VCPI_GET_INTERFACE 0xDE01    /* ES:DI = page table, DS:SI = 3 descriptors; EBX = entry */
#define VCPI_MAX_ADDRESS 0xDE02      /* EDX = the highest page's physical address */
#define VCPI_FREE_PAGES 0xDE03       /* EDX = how many 4 KB pages are free */
#define VCPI_ALLOCATE_PAGE 0xDE04    /* EDX = its physical address */
#define VCPI_FREE_PAGE 0xDE05        /* EDX = the page's physical address */
#define VCPI_PHYSICAL_ADDRESS 0xDE06 /* CX = a page of the first MB; EDX = where it is */
#define VCPI_READ_CR0 0xDE07         /* EBX = CR0 */
#define VCPI_READ_DEBUG 0xDE08       /* ES:DI = 8 dwords, DR0-DR7 */
#define VCPI_LOAD_DEBUG 0xDE09       /* ES:DI = 8 dwords, DR0-DR7 */
#define VCPI_GET_PIC_VECTORS 0xDE0A  /* BX = IRQ 0's vector, CX = IRQ 8's */
#define VCPI_SET_PIC_VECTORS 0xDE0B  /* BX, CX: as the client programmed the PICs */
#define VCPI_SWITCH 0xDE0C           /* from V86: ESI = the switch's data; from protected mode: the stack */
#define VCPI_VERSION 0x0100          /* 1.0 */
#define VCPI_ERR_NO_PAGES 0x88
#define VCPI_ERR_NOT_ALLOCATED 0x8A
#define VCPI_ERR_BAD_PAGE 0x8B
#define VCPI_ERR_UNSUPPORTED 0x8F
#define VCPI_SWITCH_CR3 0x00  /* the switch's data from V86 mode, at ESI (linear, first MB) */
#define VCPI_SWITCH_GDTR 0x04 /* linear address of the 6-byte GDTR */
#define VCPI_SWITCH_IDTR 0x08 /* ... of the IDTR */
#define VCPI_SWITCH_LDTR 0x0C
#define VCPI_SWITCH_TR 0x0E
#define VCPI_SWITCH_EIP 0x10 /* then CS, a word */
#define VCPI_SWITCH_CS 0x14
#define VCPI_INTERFACE_DESCRIPTORS 3 /* code, then two the server uses, in a row */
#define VCPI_PAGE_TABLE_BYTES 4096

#endif

/*
 * DPMI 0.9 as the loader, the embedded host, the 32-bit start-up and the
 * tests speak it: the multiplex functions that find a host and the mode
 * switch, the INT 31h functions, the DPMI 1.0 error codes and the real-mode
 * call structure.  Plain numeric #defines, so that the assembly gets them
 * as dpmi.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_DPMI_H
#define PLATFORM_PC_DPMI_H

#define INT_DPMI 0x31

/* INT 2Fh. */
/* 1687h: AX = 0 when a host answers; BX = flags, CL = CPU, DX = version,
 * SI = private paragraphs, ES:DI = mode switch. */
#define MPX_DPMI_GET_ENTRY 0x1687
#define MPX_DPMI_CPU_MODE 0x1686 /* AX = 0 in protected mode */
#define DPMI_HOST_32BIT 1        /* BX bit of 1687h: 32-bit programs are supported */
#define DPMI_CLIENT_32BIT 1      /* AX bit of the mode switch: a 32-bit client */
#define DPMI_VERSION_090 0x005A  /* major 0, minor 90 (decimal) */
/* BX bit of 0400h: interrupts are reflected in real mode, not V86 mode. */
#define DPMI_FLAG_REAL_MODE_REFLECTION 2

/* INT 31h functions (AX). */
#define DPMI_ALLOCATE_DESCRIPTORS 0x0000  /* CX = count; AX = first selector */
#define DPMI_FREE_DESCRIPTOR 0x0001       /* BX = selector */
#define DPMI_SEGMENT_DESCRIPTOR 0x0002    /* BX = real-mode segment; AX = selector */
#define DPMI_SELECTOR_INCREMENT 0x0003    /* AX = increment */
#define DPMI_GET_BASE 0x0006              /* BX = selector; CX:DX = base */
#define DPMI_SET_BASE 0x0007              /* BX = selector, CX:DX = base */
#define DPMI_SET_LIMIT 0x0008             /* BX = selector, CX:DX = limit */
#define DPMI_SET_RIGHTS 0x0009            /* BX = selector, CL = access byte, CH = 386 extension */
#define DPMI_CREATE_ALIAS 0x000A          /* BX = selector; AX = data selector */
#define DPMI_GET_DESCRIPTOR 0x000B        /* BX = selector, ES:EDI = 8 bytes to fill */
#define DPMI_SET_DESCRIPTOR 0x000C        /* BX = selector, ES:EDI = the descriptor */
#define DPMI_ALLOCATE_SPECIFIC 0x000D     /* BX = selector of the first 16 */
#define DPMI_DOS_ALLOCATE 0x0100          /* BX = paragraphs; AX = segment, DX = selector */
#define DPMI_DOS_FREE 0x0101              /* DX = selector */
#define DPMI_DOS_RESIZE 0x0102            /* BX = paragraphs, DX = selector; BX = the largest */
#define DPMI_GET_REAL_VECTOR 0x0200       /* BL = vector; CX:DX = segment:offset */
#define DPMI_SET_REAL_VECTOR 0x0201       /* BL = vector, CX:DX = segment:offset */
#define DPMI_GET_EXCEPTION_HANDLER 0x0202 /* BL = exception; CX:EDX = selector:offset */
#define DPMI_SET_EXCEPTION_HANDLER 0x0203 /* BL = exception, CX:EDX = selector:offset */
#define DPMI_GET_PM_VECTOR 0x0204         /* BL = vector; CX:EDX = selector:offset */
#define DPMI_SET_PM_VECTOR 0x0205         /* BL = vector, CX:EDX = selector:offset */
#define DPMI_SIMULATE_INTERRUPT 0x0300    /* BL = vector, ES:EDI = real-mode call structure */
#define DPMI_CALL_FAR 0x0301              /* ES:EDI = structure; its CS:IP returns with RETF */
#define DPMI_CALL_IRET 0x0302             /* the same, returning with IRET */
#define DPMI_ALLOCATE_CALLBACK 0x0303     /* DS:ESI = procedure, ES:EDI = structure; CX:DX = callback */
#define DPMI_FREE_CALLBACK 0x0304         /* CX:DX = callback */
#define DPMI_STATE_SAVE 0x0305            /* AX = bytes, BX:CX = real-mode, SI:EDI = protected-mode routine */
#define DPMI_RAW_SWITCH 0x0306            /* BX:CX = to protected mode, SI:EDI = to real mode */
#define DPMI_GET_VERSION 0x0400
#define DPMI_FREE_MEMORY_INFO 0x0500   /* ES:EDI = DPMI_MEMORY_INFO_BYTES to fill */
#define DPMI_ALLOCATE_MEMORY 0x0501    /* BX:CX = bytes; BX:CX = linear address, SI:DI = handle */
#define DPMI_FREE_MEMORY 0x0502        /* SI:DI = handle */
#define DPMI_RESIZE_MEMORY 0x0503      /* BX:CX = bytes, SI:DI = handle; as 0501h */
#define DPMI_LOCK_REGION 0x0600        /* BX:CX = linear address, SI:DI = bytes */
#define DPMI_UNLOCK_REGION 0x0601      /* the same */
#define DPMI_MARK_PAGEABLE 0x0602      /* BX:CX = linear address below 1 MB, SI:DI = bytes */
#define DPMI_RELOCK 0x0603             /* the same */
#define DPMI_PAGE_SIZE 0x0604          /* BX:CX = bytes a page (DPMI 1.0) */
#define DPMI_PAGE_CANDIDATE 0x0702     /* BX:CX = linear address, SI:DI = bytes */
#define DPMI_DISCARD_PAGES 0x0703      /* the same */
#define DPMI_MAP_PHYSICAL 0x0800       /* BX:CX = physical address, SI:DI = bytes; BX:CX = linear */
#define DPMI_UNMAP_PHYSICAL 0x0801     /* BX:CX = linear address (DPMI 1.0) */
#define DPMI_DISABLE_VIRTUAL_IF 0x0900 /* AL = 1 if interrupts were enabled, else 0 */
#define DPMI_ENABLE_VIRTUAL_IF 0x0901
#define DPMI_GET_VIRTUAL_IF 0x0902
#define DPMI_VENDOR_API 0x0A00       /* DS:ESI = vendor name: none is offered */
#define DPMI_SET_WATCHPOINT 0x0B00   /* BX:CX = linear address, DL = bytes, DH = type; BX = handle */
#define DPMI_CLEAR_WATCHPOINT 0x0B01 /* BX = handle */
#define DPMI_WATCHPOINT_STATE 0x0B02 /* BX = handle; AX bit 0 = triggered */
#define DPMI_RESET_WATCHPOINT 0x0B03 /* BX = handle */
#define DPMI_WATCH_EXECUTE 0         /* DH of 0B00h */
#define DPMI_WATCH_WRITE 1
#define DPMI_WATCH_READ_WRITE 2
#define DPMI_WATCHPOINTS 4 /* DR0-DR3 */
#define DPMI_CALLBACKS 16  /* real-mode callbacks the host offers (0303h) */
#define DPMI_PAGE_BYTES 4096
#define DPMI_PAGE_SHIFT 12

/* Error codes in AX with carry set. */
#define DPMI_ERR_UNSUPPORTED 0x8001
#define DPMI_ERR_NO_DESCRIPTOR 0x8011
#define DPMI_ERR_NO_LINEAR_MEMORY 0x8012
#define DPMI_ERR_NO_PHYSICAL_MEMORY 0x8013
#define DPMI_ERR_NO_CALLBACK 0x8015
#define DPMI_ERR_NO_HANDLE 0x8016
#define DPMI_ERR_INVALID_VALUE 0x8021
#define DPMI_ERR_INVALID_SELECTOR 0x8022
#define DPMI_ERR_INVALID_HANDLE 0x8023
#define DPMI_ERR_INVALID_CALLBACK 0x8024

/* The structure of function 0500h: offsets; the fields a host does not
 * know are FFFFFFFFh. */
#define DPMI_INFO_LARGEST_BYTES 0x00
#define DPMI_INFO_MAX_UNLOCKED_PAGES 0x04
#define DPMI_INFO_MAX_LOCKED_PAGES 0x08
#define DPMI_INFO_LINEAR_PAGES 0x0C
#define DPMI_INFO_UNLOCKED_PAGES 0x10
#define DPMI_INFO_FREE_PAGES 0x14
#define DPMI_INFO_PHYSICAL_PAGES 0x18
#define DPMI_INFO_FREE_LINEAR_PAGES 0x1C
#define DPMI_INFO_PAGING_FILE_PAGES 0x20
#define DPMI_MEMORY_INFO_BYTES 0x30
#define DPMI_INFO_UNKNOWN 0xFFFFFFFF

/* The real-mode call structure of function 0300h: offsets. */
#define RMC_EDI 0x00
#define RMC_ESI 0x04
#define RMC_EBP 0x08
#define RMC_EBX 0x10
#define RMC_EDX 0x14
#define RMC_ECX 0x18
#define RMC_EAX 0x1C
#define RMC_FLAGS 0x20
#define RMC_ES 0x22
#define RMC_DS 0x24
#define RMC_FS 0x26
#define RMC_GS 0x28
#define RMC_IP 0x2A
#define RMC_CS 0x2C
#define RMC_SP 0x2E
#define RMC_SS 0x30
#define RMC_BYTES 0x32
#define RMC_GENERAL_DWORDS 8 /* EDI..EAX, laid out as PUSHAD stores them */

#endif

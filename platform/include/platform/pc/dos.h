/*
 * DOS: the INT 21h functions the programs and tools use, their handles and
 * errors, the terminate, Ctrl-C and critical-error vectors, the program
 * segment prefix, the memory arena, the MZ executable's header, and the
 * multiplex interrupt.  Plain numeric #defines, so that the assembly gets
 * them as dos.inc (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_PC_DOS_H
#define PLATFORM_PC_DOS_H

/* Software interrupts. */
#define INT_DOS_TERMINATE 0x20 /* end the program (CS = its PSP) */
#define INT_DOS 0x21
#define INT_DOS_TERMINATE_ADDRESS 0x22 /* where DOS goes when a program ends */
#define INT_DOS_CTRL_C 0x23
#define INT_DOS_CRITICAL_ERROR 0x24
#define INT_MULTIPLEX 0x2F

/* INT 21h functions (AH). */
#define DOS_TERMINATE 0x00        /* as INT 20h */
#define DOS_PUT_CHAR 0x02         /* DL */
#define DOS_PUT_STRING 0x09       /* DS:DX, up to DOS_STRING_END */
#define DOS_INPUT_STATUS 0x0B     /* AL = FFh when a key waits, else 0; a Ctrl-C waiting goes to INT 23h */
#define DOS_CTRL_C_CHAR 0x03      /* the key DOS's checks take for Ctrl-C (scan code 2Eh) */
#define DOS_GET_DRIVE 0x19        /* AL = current drive (0 = A:) */
#define DOS_SET_DTA 0x1A          /* DS:DX = the disk transfer area find-first fills */
#define DOS_SET_VECTOR 0x25       /* AL = vector, DS:DX = handler */
#define DOS_GET_DATE 0x2A         /* CX = year, DH = month, DL = day */
#define DOS_GET_TIME 0x2C         /* CH = hour, CL = minute, DH = second, DL = 1/100 */
#define DOS_GET_DTA 0x2F          /* ES:BX = the disk transfer area */
#define DOS_GET_VERSION 0x30      /* AL = major version */
#define DOS_KEEP 0x31             /* AL = exit status, DX = paragraphs kept: end, staying resident */
#define DOS_GET_VECTOR 0x35       /* AL = vector; ES:BX = handler */
#define DOS_FREE_SPACE 0x36       /* DL = drive (0 current, 1 = A:); BX = free clusters */
#define DOS_MAKE_DIRECTORY 0x39   /* DS:DX = name */
#define DOS_REMOVE_DIRECTORY 0x3A /* DS:DX = name */
#define DOS_CHANGE_DIRECTORY 0x3B /* DS:DX = name: the current directory of its drive */
#define DOS_CREATE 0x3C           /* CX = attributes, DS:DX = name; AX = handle (truncated to 0 bytes) */
#define DOS_OPEN 0x3D             /* AL = access, DS:DX = name; AX = handle, or CF and AX = error */
#define DOS_CLOSE 0x3E            /* BX = handle */
#define DOS_READ 0x3F             /* BX = handle, CX = length, DS:DX = buffer; AX = bytes read */
#define DOS_WRITE 0x40            /* BX = handle, CX = length, DS:DX = bytes */
#define DOS_DELETE 0x41           /* DS:DX = name */
#define DOS_SEEK 0x42             /* AL = origin, BX = handle, CX:DX = offset; DX:AX = position */
#define DOS_ATTRIBUTES 0x43       /* AL = 0 get, 1 set; DS:DX = name, CX = attributes */
#define DOS_IOCTL 0x44            /* AL = 0: BX = handle; DX = device information */
#define DOS_DUPLICATE 0x45        /* BX = handle; AX = a new handle for the same file */
#define DOS_FORCE_DUPLICATE 0x46  /* BX = handle; CX = a handle made to refer to BX's file */
#define DOS_GET_DIRECTORY 0x47    /* DL = drive (0 current, 1 = A:), DS:SI = DOS_DIRECTORY_BYTES */
#define DOS_ALLOCATE 0x48         /* BX = paragraphs; AX = segment, or BX = the largest block */
#define DOS_FREE 0x49             /* ES = segment */
#define DOS_RESIZE 0x4A           /* ES = block, BX = paragraphs */
#define DOS_EXEC 0x4B             /* AL = 0: load and run; DS:DX = name, ES:BX = parameters */
#define DOS_EXIT 0x4C             /* AL = exit status */
#define DOS_EXIT_CODE 0x4D        /* AL = the last child's exit status */
#define DOS_FIND_FIRST 0x4E       /* CX = attributes, DS:DX = name; fills the DTA (DTA_*) */
#define DOS_RENAME 0x56           /* DS:DX = old name, ES:DI = new name */
#define DOS_FILE_TIME 0x57        /* AL = 0 get, BX = handle; CX = time, DX = date (packed) */
#define DOS_CREATE_NEW 0x5B       /* CX = attributes, DS:DX = name; as 3Ch, but fails when it exists */
#define DOS_GET_PSP_51 0x51       /* BX = segment of the current PSP, as 62h */
#define DOS_GET_PSP 0x62          /* BX = segment of the current PSP */
#define DOS_ALL_MEMORY 0xFFFF     /* paragraphs to ask 48h for, to learn the largest block */
#define DOS_FIRST_YEAR 1980       /* the years function 2Ah reports */
#define DOS_LAST_YEAR 2107
#define DOS_STRING_END 0x24 /* '$': the end of a string for function 09h */
#define DOS_OPEN_READ 0     /* access codes of function 3Dh (AL) */
#define DOS_OPEN_WRITE 1
#define DOS_OPEN_READ_WRITE 2
#define DOS_SEEK_START 0 /* origins of function 42h (AL) */
#define DOS_SEEK_CURRENT 1
#define DOS_SEEK_END 2
#define DOS_ATTRIBUTE_READ_ONLY 0x01 /* file attributes (functions 43h, 4Eh) */
#define DOS_ATTRIBUTE_HIDDEN 0x02
#define DOS_ATTRIBUTE_SYSTEM 0x04
#define DOS_ATTRIBUTE_VOLUME 0x08
#define DOS_ATTRIBUTE_DIRECTORY 0x10
#define DOS_ATTRIBUTE_ARCHIVE 0x20
#define DOS_ATTRIBUTES_GET 0 /* AL of function 43h */
#define DOS_ATTRIBUTES_SET 1
#define DOS_NO_DRIVE 0xFFFF               /* AX of function 36h: no such drive */
#define DOS_PATH_BYTES 128                /* the longest name DOS takes, its NUL included */
#define DOS_IOCTL_GET_INFO 0              /* function 44h's AL: a handle's device information */
#define DOS_DEVICE_IS_CONSOLE_INPUT 0x01  /* its bits: the console's input, */
#define DOS_DEVICE_IS_CONSOLE_OUTPUT 0x02 /* the console's output, */
#define DOS_DEVICE_IS_NUL 0x04            /* the NUL device, */
#define DOS_DEVICE_DRIVE 0x3F             /* (a file's) its drive, 0 for A:, */
#define DOS_DEVICE_IS_DEVICE 0x80         /* a character device, not a file */
#define DOS_FILE_TIME_GET 0               /* AL of function 57h */
#define DOS_DIRECTORY_BYTES 64            /* function 47h's answer, its NUL included */
#define DTA_ATTRIBUTES 0x15               /* find-first's answer in the DTA: byte */
#define DTA_TIME 0x16                     /* word, packed: hour << 11 | minute << 5 | second / 2 */
#define DTA_DATE 0x18                     /* word, packed: (year - 1980) << 9 | month << 5 | day */
#define DTA_SIZE 0x1A                     /* dword */
#define DTA_NAME 0x1E                     /* 13 bytes, NUL-terminated */
#define DTA_BYTES 0x2B

/* Standard handles, errors, and what an INT 24h handler answers. */
#define DOS_STDIN 0
#define DOS_STDOUT 1
#define DOS_STDERR 2
#define DOS_ERR_INVALID_FUNCTION 1
#define DOS_ERR_FILE_NOT_FOUND 2
#define DOS_ERR_PATH_NOT_FOUND 3
#define DOS_ERR_TOO_MANY_OPEN_FILES 4
#define DOS_ERR_ACCESS_DENIED 5
#define DOS_ERR_INVALID_HANDLE 6
#define DOS_ERR_ARENA_DESTROYED 7
#define DOS_ERR_NO_MEMORY 8 /* error of function 48h: not enough memory */
#define DOS_ERR_INVALID_BLOCK 9
#define DOS_ERR_INVALID_ACCESS 0x0C
#define DOS_ERR_INVALID_DRIVE 0x0F
#define DOS_ERR_CURRENT_DIRECTORY 0x10 /* removing the current directory */
#define DOS_ERR_NOT_SAME_DEVICE 0x11
#define DOS_ERR_NO_MORE_FILES 0x12
#define DOS_ERR_WRITE_PROTECTED 0x13
#define DOS_ERR_GENERAL_FAILURE 0x1F
#define DOS_ERR_SHARING_VIOLATION 0x20
#define DOS_ERR_LOCK_VIOLATION 0x21
#define DOS_ERR_FILE_EXISTS 0x50
#define DOS_ERR_FAIL_ON_INT24 0x53 /* a critical error its handler failed */
#define CRITICAL_ERROR_FAIL 3      /* AL from an INT 24h handler: fail the call */

/* The program segment prefix. */
#define PSP_INT20 0x00      /* CD 20: INT 20h */
#define PSP_MEMORY_END 0x02 /* word: the paragraph after the program's block */
#define PSP_INT22 0x0A      /* dword each: INT 22h-24h as they were at the start */
#define PSP_INT23 0x0E
#define PSP_INT24 0x12
#define PSP_PARENT 0x16       /* word: the parent's PSP */
#define PSP_HANDLES 0x18      /* 20 bytes: the job file table */
#define PSP_ENVIRONMENT 0x2C  /* word: segment of the environment block */
#define PSP_HANDLE_COUNT 0x32 /* word: the job file table's size */
#define PSP_HANDLE_TABLE 0x34 /* dword: where it is */
#define PSP_PREVIOUS 0x38     /* dword: FFFF:FFFF */
#define PSP_VERSION 0x40      /* word: the version 30h reports */
#define PSP_DOS_CALL 0x50     /* CD 21 CB: INT 21h, RETF */
#define PSP_FCB1 0x5C
#define PSP_FCB2 0x6C
#define PSP_TAIL_LENGTH 0x80    /* byte: the command tail's length */
#define PSP_TAIL 0x81           /* the command tail's characters, then CR */
#define DOS_TAIL_CHARACTERS 126 /* the most a command tail holds, its CR not counted */
#define DOS_TAIL_END 0x0D       /* CR: the end of a command tail */
#define PSP_BYTES 0x100
#define EXEC_ENVIRONMENT 0x00 /* EXEC's parameter block: word, 0 = the parent's environment */
#define EXEC_TAIL 0x02        /* dword: the command tail (length byte, text, CR) */
#define EXEC_FCB1 0x06        /* dword each: the two FCBs put in the child's PSP */
#define EXEC_FCB2 0x0A
#define EXEC_BLOCK_BYTES 0x0E
#define PARAGRAPH_SHIFT 4
#define SEGMENT_PARAGRAPHS 0x1000 /* paragraphs in a 64 KB segment */

/* A memory control block, the paragraph before each block of the arena. */
#define MCB_SIGNATURE 0  /* MCB_MORE, or MCB_LAST for the last block */
#define MCB_OWNER 1      /* word: PSP segment of the owner, MCB_FREE when free */
#define MCB_PARAGRAPHS 3 /* word: the block's size */
#define MCB_NAME 8       /* 8 bytes: the owner's name (DOS 4 and later) */
#define MCB_MORE 0x4D    /* 'M' */
#define MCB_LAST 0x5A    /* 'Z' */
#define MCB_FREE 0

/* The MZ executable's header. */
#define MZ_SIGNATURE 0x5A4D         /* "MZ" as a word */
#define MZ_SIGNATURE_SWAPPED 0x4D5A /* "ZM", which DOS takes too */
#define MZ_LAST_PAGE_BYTES 0x02
#define MZ_PAGES 0x04
#define MZ_RELOCATIONS 0x06
#define MZ_HEADER_PARAS 0x08
#define MZ_MIN_ALLOC 0x0A
#define MZ_MAX_ALLOC 0x0C
#define MZ_SS 0x0E
#define MZ_SP 0x10
#define MZ_IP 0x14
#define MZ_CS 0x16
#define MZ_RELOCATION_TABLE 0x18
#define MZ_PAGE_BYTES 512

#endif

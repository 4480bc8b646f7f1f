; Start-up of a DOS .COM program built from freestanding C++ (gcc -m16).
;
; DOS loads the image at offset 100h of a segment, after the 256-byte
; program segment prefix, gives the program the largest free block, sets
; CS = DS = ES = SS to that segment and SP near the top of the segment
; (FFFEh, which DOSBox keeps even when the block ends short of it), and
; jumps to 100h, which the linker script gives to com_entry.
;
; In order: SP brought down into the block, the processor check (both in
; 8086 instructions only, so that they run and refuse politely on an
; 8086/8088 or a 286), the memory check, the coprocessor check, zeroing of
; .bss, the float helpers' choice of unit (choose_float_unit: the x87 when
; there is one and NO87 is not set), the static constructors (run by the C
; library; among them, in programs that link them, the command line's,
; platform/dos/startup/arguments.cpp, and the environment's copy), then
; main(argc, argv, environ) and exit with main's status.  The memory block is
; left as DOS sized it: the first far_alloc or system() shrinks it
; (far_memory.cpp).  SP as main is called is kept in the binding's
; initial_sp: the heap ends the stack's reserve below it (heap_memory.cpp).
;
; Every message starts with the program's name, program_name from the
; name object the link adds (platform/dos/program_name.asm).

        bits    16

%include "cpu.inc"
%include "dos.inc"
%include "x87.inc"

        extern  main
        extern  exit
        extern  run_static_constructors
        extern  environ:weak            ; the environment's copy, when linked
        extern  choose_float_unit
        extern  initial_sp              ; SP as main begins, for the heap's end
        extern  bss_start               ; from the linker script
        extern  bss_end
        extern  stack_limit             ; lowest SP the program is built for
        extern  program_name            ; from the name object
        extern  program_name_length

        global  com_entry
        global  dos_argc                ; main's argc and argv, which the
        global  dos_argv                ; command line's constructor sets

EXIT_REFUSED     equ 1
CR               equ 13
LF               equ 10
STACK_ALIGN_MASK equ 0FFFCh             ; SP on a 4-byte boundary, ESP's high half clear

        section .text.com_entry progbits alloc exec nowrite align=1

        cpu     8086
com_entry:
        ; Before anything is pushed: SP no higher than the end of the
        ; program's memory block, whose segment the PSP holds.  A block of
        ; 64 KB or more holds the whole segment, and SP stays as DOS left it.
        mov     ax, [PSP_MEMORY_END]
        mov     bx, cs
        sub     ax, bx                  ; the block's paragraphs from CS on
        cmp     ax, SEGMENT_PARAGRAPHS
        jae     .stack_in_block
        mov     cl, PARAGRAPH_SHIFT
        shl     ax, cl                  ; the block's end, as an offset
        cmp     sp, ax
        jbe     .stack_in_block
        mov     sp, ax
.stack_in_block:

        ; The FLAGS bits 12-15 tell the processors apart: an 8086/8088 (and
        ; an 80186/80188) keeps them all set, a 286 in real mode keeps them
        ; all clear, a 386 or later lets bits 12-14 (IOPL, NT) be changed.
        pushf
        pop     bx                      ; BX: the flags as DOS left them
        mov     ax, bx
        and     ax, ~FLAG_BITS_12_15 & 0FFFFh
        push    ax
        popf                            ; try to clear bits 12-15
        pushf
        pop     ax
        and     ax, FLAG_BITS_12_15
        cmp     ax, FLAG_BITS_12_15
        je      short .is_8086
        mov     ax, bx
        or      ax, FLAG_IOPL_NT
        push    ax
        popf                            ; try to set bits 12-14
        pushf
        pop     ax
        push    bx
        popf                            ; the original flags again
        test    ax, FLAG_IOPL_NT
        jnz     short processor_ok
        mov     dx, msg_286
        mov     cx, msg_286_length
        jmp     short refuse
.is_8086:
        push    bx
        popf
        mov     dx, msg_8086
        mov     cx, msg_8086_length

; Writes the program's name and then the CX bytes at DS:DX to standard
; output, and exits with EXIT_REFUSED.  8086 code.
refuse:
        push    dx
        push    cx
        mov     dx, program_name
        mov     cx, program_name_length
        mov     bx, DOS_STDOUT
        mov     ah, DOS_WRITE
        int     INT_DOS
        pop     cx
        pop     dx
        mov     bx, DOS_STDOUT
        mov     ah, DOS_WRITE
        int     INT_DOS
        mov     ax, (DOS_EXIT << 8) | EXIT_REFUSED
        int     INT_DOS

        cpu     386
processor_ok:
        cld
        ; The block, up to SP, must hold the image, its .bss and the
        ; least stack: less than the whole segment when less than 64 KB
        ; were free.
        cmp     sp, stack_limit
        jae     .stack_ok
        mov     dx, msg_memory
        mov     cx, msg_memory_length
        jmp     short refuse
.stack_ok:
        ; The compiled code addresses the stack through ESP: clear its high
        ; half (and align SP to the 4-byte slots it pushes).
        and     esp, STACK_ALIGN_MASK

        ; Whether a coprocessor is there, found as the 32-bit loader finds
        ; it (platform/dos32/stub/loader.asm): FNINIT clears the status word
        ; of one that is there, and leaves it initialised; with none, FNSTSW
        ; stores nothing and the marker stays.  With CR0.EM set (SMSW reads
        ; it in real mode too) the two would trap, and EM set means there is
        ; none to use.  EDX: 1 when there is one.
        xor     edx, edx
        smsw    ax
        test    al, CR0_EM
        jnz     .no_coprocessor
        fninit
        mov     word [x87_status], X87_ABSENT_MARKER
        fnstsw  [x87_status]
        cmp     byte [x87_status], 0
        jne     .no_coprocessor
        inc     dx
.no_coprocessor:

        ; Static storage starts out zero.  ES = DS here.
        mov     di, bss_start
        mov     cx, bss_end
        sub     cx, di
        xor     al, al
        rep     stosb
        mov     [initial_sp], sp        ; in .bss: set once it is zeroed

        ; 32-bit near calls with 4-byte argument slots, as gcc -m16 code expects.
        push    edx
        call    dword choose_float_unit
        add     esp, 4
        call    dword run_static_constructors
        ; main(dos_argc, dos_argv, environ or null), then exit(its status).
        mov     ecx, environ            ; 0 when the program has no copy
        jecxz   .no_environment
        mov     ecx, [ecx]
.no_environment:
        push    ecx
        push    dword [dos_argv]
        push    dword [dos_argc]
        call    dword main
        push    eax                     ; main's status, exit's argument
        call    dword exit              ; does not return

        section .data
x87_status:      dw 0
; argc 0 and an argv of only the null pointer, as ISO C allows, unless the
; command line's constructor ran.
dos_argv:        dd no_arguments

        section .bss
dos_argc:        resd 1
no_arguments:    resd 1

        section .rodata

%define REFUSAL ": this program needs an 80386 or later processor"
msg_8086:        db REFUSAL, " (this one is an 8086 or 8088).", CR, LF
msg_8086_length  equ $ - msg_8086
msg_286:         db REFUSAL, " (this one is an 80286).", CR, LF
msg_286_length   equ $ - msg_286
msg_memory:      db ": not enough memory.", CR, LF
msg_memory_length equ $ - msg_memory

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

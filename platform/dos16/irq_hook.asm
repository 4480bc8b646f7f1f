; The real-mode entries of irq_hook.h (irq_hook.cpp sets the vectors): one
; per line, which notes its line and goes on to the common part.
;
; An IRQ may come while DOS or the BIOS runs on a stack of its own, with
; any DS and ES, and ESP's high half as a 32-bit program left it; the C
; side (gcc -m16 code) wants SS = DS = ES = the program's segment, ESP
; below 64 KB and the direction flag clear.  So the common part saves
; SS:ESP, moves to a stack of its own, saves every register and calls
; dos16_irq_dispatch(line) with interrupts still off (none of ours comes in
; again before it returns).  A non-zero answer is "chain": with the
; registers and stack as they came, on to the far address the C side left
; in dos16_irq_chain, the vector that was there before.

        bits    16
        cpu     386

        global  dos16_irq_entries
        global  dos16_irq_chain
        extern  dos16_irq_dispatch

IRQ_STACK_BYTES equ 1024
ENTRY_BYTES     equ 8

        section .text

; Each entry is ENTRY_BYTES long: irq_hook.cpp finds line n's at
; dos16_irq_entries + n * ENTRY_BYTES.
dos16_irq_entries:
%assign line 0
%rep 16
        mov     byte [cs:current_line], line    ; 6 bytes
        jmp     short irq_common                ; 2 bytes
%assign line line + 1
%endrep
%if $ - dos16_irq_entries != 16 * ENTRY_BYTES
%error the entries are not ENTRY_BYTES apart
%endif

irq_common:
        mov     [cs:saved_esp], esp
        mov     [cs:saved_ss], ss
        push    cs
        pop     ss
        mov     esp, irq_stack_top
        pushad
        push    ds
        push    es
        push    fs
        push    gs
        mov     ax, cs
        mov     ds, ax
        mov     es, ax
        cld
        movzx   eax, byte [current_line]
        push    eax                     ; the argument, as gcc -m16 code takes it
        mov     eax, dos16_irq_dispatch
        call    eax                     ; a 32-bit near call, as gcc -m16 code returns
        add     esp, 4
        mov     [chain], al
        pop     gs
        pop     fs
        pop     es
        pop     ds
        popad
        lss     esp, [cs:saved_esp]
        cmp     byte [cs:chain], 0      ; the flags that matter are the frame's
        jne     .chain
        iret
.chain: jmp     far [cs:dos16_irq_chain]

        section .data progbits alloc noexec write align=4
dos16_irq_chain: dd 0                   ; offset, segment
saved_esp:      dd 0                    ; then saved_ss: the far pointer LSS loads
saved_ss:       dw 0
current_line:   db 0
chain:          db 0

        section .bss nobits alloc noexec write align=4
irq_stack:      resb IRQ_STACK_BYTES
irq_stack_top:

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

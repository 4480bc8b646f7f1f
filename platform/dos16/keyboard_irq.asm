; The real-mode entries of keyboard_irq.h (keyboard_irq.cpp sets the
; vectors): INT 09h, IRQ 1, and INT 23h, DOS's Ctrl-Break.
;
; IRQ 1 may come while DOS or the BIOS runs on a stack of its own, with any
; DS and ES, and with ESP's high half as a 32-bit program left it; the C
; function (gcc -m16 code) wants SS = DS = ES = the program's segment, ESP
; below 64 KB and the direction flag clear.  So the entry saves SS:ESP,
; moves to a stack of its own, saves every register and calls the function
; with interrupts still off (IRQ 1 cannot come in again before the function
; acknowledges the PIC, and the IRET after that).
;
; DOS calls INT 23h from a call of the program's, on the program's stack;
; the entry there runs the Ctrl-Break function (which puts both vectors
; back) and goes on to the INT 23h handler that was in place before, with
; the registers and flags DOS gave, so that DOS's handling follows.

        bits    16
        cpu     386

        global  dos16_keyboard_irq_entry
        global  dos16_ctrl_break_entry
        global  dos16_keyboard_irq_function
        global  dos16_ctrl_break_function
        global  dos16_old_ctrl_break

IRQ_STACK_BYTES equ 512

        section .text

dos16_keyboard_irq_entry:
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
        mov     eax, [dos16_keyboard_irq_function]
        call    eax                     ; a 32-bit near call, as gcc -m16 code returns
        pop     gs
        pop     fs
        pop     es
        pop     ds
        popad
        lss     esp, [cs:saved_esp]
        iret

dos16_ctrl_break_entry:
        pushad
        push    ds
        push    es
        push    fs
        push    gs
        mov     ax, cs
        mov     ds, ax
        mov     es, ax
        cld
        mov     eax, [dos16_ctrl_break_function]
        call    eax
        pop     gs
        pop     fs
        pop     es
        pop     ds
        popad
        jmp     far [cs:dos16_old_ctrl_break]

        section .data progbits alloc noexec write align=4
dos16_keyboard_irq_function: dd 0
dos16_ctrl_break_function:   dd 0
dos16_old_ctrl_break:        dd 0     ; offset, segment
saved_esp:      dd 0                    ; then saved_ss: the far pointer LSS loads
saved_ss:       dw 0

        section .bss nobits alloc noexec write align=4
irq_stack:      resb IRQ_STACK_BYTES
irq_stack_top:

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

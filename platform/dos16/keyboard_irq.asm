; The real-mode entry of keyboard_irq.h's INT 23h, DOS's Ctrl-Break
; (keyboard_irq.cpp sets the vector; IRQ 1 goes through irq_hook.asm).
;
; DOS calls INT 23h from a call of the program's, on the program's stack;
; the entry there runs the Ctrl-Break function (which puts both vectors
; back) and goes on to the INT 23h handler that was in place before, with
; the registers and flags DOS gave, so that DOS's handling follows.

        bits    16
        cpu     386

        global  dos16_ctrl_break_entry
        global  dos16_ctrl_break_function
        global  dos16_old_ctrl_break

        section .text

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
dos16_ctrl_break_function:   dd 0
dos16_old_ctrl_break:        dd 0     ; offset, segment

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

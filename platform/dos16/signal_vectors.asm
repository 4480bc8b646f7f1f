; The real-mode entry of DOS's Ctrl-C and Ctrl-Break, INT 23h, as SIGINT
; (signal_catch.cpp sets the vector; the divide error's entry is among the
; CPU faults', cpu_fault_vectors.asm).
;
; INT 23h: DOS calls it from within a call of the program's, on the
; program's stack; dos16_ctrl_c runs the SIGINT handler and answers 0 to
; go on (IRET: DOS repeats the call it was in) or 1 for the default, the
; handler that was there before (DOS's: the program ends).

        bits    16
        cpu     386

        global  dos16_ctrl_c_entry
        global  dos16_old_ctrl_c
        extern  dos16_ctrl_c

        section .text.dos16_ctrl_c_entry progbits alloc exec nowrite align=1
dos16_ctrl_c_entry:
        pushad
        push    ds
        push    es
        push    fs
        push    gs
        mov     ax, cs
        mov     ds, ax
        mov     es, ax
        cld
        sti                             ; INT cleared IF: the handler gets the program's state
        call    dword dos16_ctrl_c
        test    eax, eax                ; kept through the pops
        pop     gs
        pop     fs
        pop     es
        pop     ds
        popad
        jnz     .default
        iret
.default:
        jmp     far [cs:dos16_old_ctrl_c]

        section .data
dos16_old_ctrl_c:       dd 0            ; offset, segment

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

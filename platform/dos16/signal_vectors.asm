; The real-mode entries of the machine's signals (signal_catch.cpp sets the
; vectors): INT 00h, the divide error, as SIGFPE, and INT 23h, DOS's
; Ctrl-C and Ctrl-Break, as SIGINT.
;
; INT 00h: a divide error in the program's own code (its CS) goes to
; dos16_divide_error with the faulting IP, on the program's stack, which
; the fault leaves as it was; one elsewhere (DOS, the BIOS, a resident
; program) goes on to the handler that was there before.  The C function
; does not return: the handler it runs may longjmp out, and otherwise the
; program ends with a report, so the 386's IRET to the faulting
; instruction (which would fault again) is never made.
;
; INT 23h: DOS calls it from within a call of the program's, on the
; program's stack; dos16_ctrl_c runs the SIGINT handler and answers 0 to
; go on (IRET: DOS repeats the call it was in) or 1 for the default, the
; handler that was there before (DOS's: the program ends).

        bits    16
        cpu     386

        global  dos16_divide_error_entry
        global  dos16_ctrl_c_entry
        global  dos16_old_divide_error
        global  dos16_old_ctrl_c
        extern  dos16_divide_error
        extern  dos16_ctrl_c

STACK_ALIGN_MASK equ 0FFFCh             ; SP on a 4-byte boundary, ESP's high half clear

        section .text.dos16_divide_error_entry progbits alloc exec nowrite align=1
dos16_divide_error_entry:
        push    bp
        mov     bp, sp
        push    ax
        mov     ax, cs
        cmp     ax, [bp + 4]            ; the faulting CS (above BP and IP)
        pop     ax
        pop     bp
        jne     .not_ours
        mov     bp, sp
        movzx   eax, word [bp]          ; the faulting IP
        mov     dx, cs
        mov     ds, dx
        mov     es, dx
        and     esp, STACK_ALIGN_MASK
        cld
        sti                             ; a fault, not an interrupt: the program's state
        push    eax
        call    dword dos16_divide_error
.not_ours:
        jmp     far [cs:dos16_old_divide_error]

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
dos16_old_divide_error: dd 0            ; offset, segment
dos16_old_ctrl_c:       dd 0

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

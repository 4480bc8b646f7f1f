; The real-mode entries of the CPU faults cpu_faults.cpp hooks: INT 00h,
; 06h and 07h.  Each pushes its vector and calls fault_check, which returns
; (taking the vector off) only for a fault outside the program's code, so
; that the entry goes on to the handler that was there, every register as
; the fault left it.  A fault in the program's code (its CS) goes to
; dos16_cpu_fault with the vector, the faulting IP, EBP and SP, on the program's
; stack, which the fault leaves as it was.  That does not return: the
; SIGFPE handler it may run can longjmp out, and otherwise the program ends
; with a report, so the 386's IRET to the faulting instruction (which would
; fault again) is never made.

        bits    16
        cpu     386

        global  dos16_divide_error_entry
        global  dos16_invalid_opcode_entry
        global  dos16_no_coprocessor_entry
        global  dos16_old_fault_vectors
        extern  dos16_cpu_fault

STACK_ALIGN_MASK equ 0FFFCh             ; SP on a 4-byte boundary, ESP's high half clear

        section .text.dos16_cpu_fault_entries progbits alloc exec nowrite align=1

; fault_entry NAME, VECTOR, SLOT: SLOT is the vector's place in
; dos16_old_fault_vectors (cpu_faults.cpp's table).
%macro fault_entry 3
%1:
        push    word %2
        call    fault_check
        jmp     far [cs:dos16_old_fault_vectors + %3 * 4]
%endmacro

        fault_entry dos16_divide_error_entry, 00h, 0
        fault_entry dos16_invalid_opcode_entry, 06h, 1
        fault_entry dos16_no_coprocessor_entry, 07h, 2

; Stack: the entry's return, its vector, then the fault's IP, CS and FLAGS.
fault_check:
        push    bp
        mov     bp, sp
        push    ax
        mov     ax, cs
        cmp     ax, [bp + 8]            ; the faulting CS
        pop     ax
        jne     .not_ours
        movzx   eax, word [bp + 6]      ; the faulting IP
        movzx   edx, word [bp + 4]      ; the vector
        mov     ebx, ebp
        mov     bx, [bp]                ; the faulting EBP: its low half was pushed
        lea     si, [bp + 12]           ; the faulting SP, above IP, CS, FLAGS, the vector, our return, BP
        movzx   esi, si
        mov     cx, cs
        mov     ds, cx
        mov     es, cx
        and     esp, STACK_ALIGN_MASK
        cld
        sti                             ; a fault, not an interrupt: the program's state
        push    esi
        push    ebx
        push    eax
        push    edx
        call    dword dos16_cpu_fault
.not_ours:
        pop     bp
        ret     2

        section .data
dos16_old_fault_vectors: dd 0, 0, 0     ; offset, segment each

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

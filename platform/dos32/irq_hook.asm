; The entries of irq_hook.h in the 32-bit build (irq_hook.cpp sets the
; vectors), one of each kind per line, which push the line and go on to
; the common part:
;  - dos32_irq_pm_entries, the protected-mode vectors (DPMI 0205h): a host
;    may deliver an IRQ on a stack of its own, with any DS and ES, so the
;    common part loads the program's data selector (kept where CS reads
;    it), moves to a stack of its own and calls dos32_irq_dispatch(line)
;    with interrupts off; a non-zero answer goes on, with the registers and
;    stack as they came, to the vector that was there before
;    (dos32_irq_chain, left by the C side);
;  - dos32_irq_rm_entries, the procedures of the real-mode callbacks
;    (0303h) the real-mode vectors point at: an IRQ during a trip to real
;    mode.  The host calls one with DS:ESI the real-mode stack, ES:EDI the
;    line's call structure and a stack of its own; the same C call runs on
;    our stack, and then real mode goes on as the IRET of the interrupt
;    would (IP, CS and the flags popped off the real-mode stack), or at
;    the real-mode vector that was there before, the frame left for it;
;  - dos32_end_int21, real mode: INT 21h, put in the vector table itself
;    (not with 0201h, which the host undoes before its own exit call), so
;    that the DOS exit of the program's PSP, however the client ended,
;    first makes the end writes listed beside it and puts INT 21h back.

        bits    32

%include "dpmi.inc"
%include "dos.inc"

        global  dos32_irq_pm_entries
        global  dos32_irq_rm_entries
        global  dos32_irq_data_selector
        global  dos32_irq_chain
        global  dos32_irq_real_chain
        global  dos32_end_int21
        global  dos32_end_old_int21
        global  dos32_end_psp
        global  dos32_end_count
        global  dos32_end_list
        extern  dos32_irq_dispatch

IRQ_STACK_BYTES equ 2048
ENTRY_BYTES     equ 4               ; push imm8, jmp short
END_WRITES      equ 48              ; IRQ_END_WRITES
SETTLE_PORT     equ 80h

        section .text

dos32_irq_pm_entries:
%assign line 0
%rep 16
        push    byte line
        jmp     short pm_common
%assign line line + 1
%endrep
%if $ - dos32_irq_pm_entries != 16 * ENTRY_BYTES
%error the entries are not ENTRY_BYTES apart
%endif

pm_common:
        push    ds
        push    eax
        mov     ds, [cs:dos32_irq_data_selector]
        mov     dword [current_real], 0
        mov     eax, [esp + 8]          ; the line
        call    run_function
        cmp     byte [chain], 0
        pop     eax
        jne     .chain
        pop     ds
        add     esp, 4
        iretd
.chain: pop     ds
        add     esp, 4
        jmp     far [cs:dos32_irq_chain]

; EAX = the line, DS = ours, [current_real] whether it came in real mode:
; dos32_irq_dispatch(line, real) on our stack; [chain] its answer.
; Keeps every register but EAX.
run_function:
        mov     [current_line], eax
        mov     [saved_esp], esp
        mov     [saved_ss], ss
        mov     ax, ds
        mov     ss, ax
        mov     esp, irq_stack_top
        pushad
        push    es
        push    fs
        push    gs
        mov     es, ax
        cld
        push    dword [current_real]
        push    dword [current_line]
        call    dos32_irq_dispatch
        add     esp, 8
        mov     [chain], al
        pop     gs
        pop     fs
        pop     es
        popad
        lss     esp, [saved_esp]
        ret

dos32_irq_rm_entries:
%assign line 0
%rep 16
        push    byte line
        jmp     short rm_common
%assign line line + 1
%endrep

rm_common:
        pushad
        push    ds
        mov     ds, [cs:dos32_irq_data_selector]
        mov     dword [current_real], 1
        mov     eax, [esp + 36]         ; the line, above DS and the PUSHAD
        call    run_function
        mov     al, [chain]
        pop     ds                      ; the real-mode stack's again
        test    al, al
        jnz     .chain
        mov     ax, [esi]               ; the interrupt's IRET: IP, CS, flags
        mov     [es:edi + RMC_IP], ax
        mov     ax, [esi + 2]
        mov     [es:edi + RMC_CS], ax
        mov     ax, [esi + 4]
        mov     [es:edi + RMC_FLAGS], ax
        add     word [es:edi + RMC_SP], 6
        jmp     .back
.chain: mov     eax, [cs:current_line]
        mov     eax, [cs:dos32_irq_real_chain + eax * 4]   ; segment:offset
        mov     [es:edi + RMC_IP], ax
        shr     eax, 16
        mov     [es:edi + RMC_CS], ax
.back:  popad
        add     esp, 4
        iretd

; Real mode, CS = this section's paragraph: offsets from its start.
%define HERE(label) (label - dos32_end_int21)

        section .data.end_int21 progbits alloc noexec write align=16
        bits    16
dos32_end_int21:
        cmp     ah, DOS_EXIT
        jne     .old
        push    ax
        push    bx
        mov     ah, DOS_GET_PSP
        pushf
        call    far [cs:HERE(dos32_end_old_int21)]
        cmp     bx, [cs:HERE(dos32_end_psp)]
        pop     bx
        pop     ax
        jne     .old                    ; a child's end
        push    ds
        push    eax
        push    cx
        push    dx
        push    si
        push    cs
        pop     ds
        mov     si, HERE(dos32_end_list)
        movzx   cx, byte [HERE(dos32_end_count)]
        mov     byte [HERE(dos32_end_count)], 0
        jcxz    .done
.write: mov     dx, [si]
        mov     al, [si + 2]
        out     dx, al
        mov     ah, [si + 3]
        mov     dx, SETTLE_PORT
.settle:
        test    ah, ah
        jz      .settled
        in      al, dx
        dec     ah
        jmp     .settle
.settled:
        add     si, 4
        loop    .write
.done:  xor     ax, ax
        mov     ds, ax
        mov     eax, [cs:HERE(dos32_end_old_int21)]
        mov     [INT_DOS * 4], eax
        pop     si
        pop     dx
        pop     cx
        pop     eax
        pop     ds
.old:   jmp     far [cs:HERE(dos32_end_old_int21)]
        align   4
dos32_end_old_int21: dd 0               ; offset, segment
dos32_end_psp:       dw 0
dos32_end_count:     db 0
                     db 0
dos32_end_list:      times END_WRITES * 4 db 0
        bits    32

        section .data
        align   4
dos32_irq_chain:         dd 0           ; offset, then the selector
                         dw 0
        align   4
dos32_irq_real_chain:    times 16 dd 0  ; segment:offset of each line's old real-mode vector
dos32_irq_data_selector: dw 0
        align   4
current_line:   dd 0
current_real:   dd 0
saved_esp:      dd 0                    ; then saved_ss: the far pointer LSS loads
saved_ss:       dw 0
chain:          db 0

        section .bss nobits alloc noexec write align=4
irq_stack:      resb IRQ_STACK_BYTES
irq_stack_top:

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

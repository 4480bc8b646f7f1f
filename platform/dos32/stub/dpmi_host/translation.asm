; INT 31h functions 0300h-0302h: a real-mode interrupt or procedure with
; the client's registers; and the check of a buffer the client gives the
; host, which 0500h uses too.

        bits 32

; A client's buffer of ECX bytes (not 0) at AX:EDI, which must lie in a
; present, writable, expand-up segment (VERW does not look at the present
; bit; loading the selector at level 0 would fault on it): carry set and
; AX = 8022h for the selector, 8021h for the place, else carry clear.
; EAX lost.
host_client_buffer:
        test ax, ~SELECTOR_RPL_MASK
        jz .selector
        verw ax
        jnz .selector
        push ecx
        push edx
        movzx eax, ax
        lar edx, eax
        test dh, DESC_PRESENT
        jz .selector_pop
        test dh, DESC_EXPAND_DOWN
        jnz .value
        lsl edx, eax
        dec ecx
        sub edx, ecx
        jb .value
        cmp edi, edx
        ja .value
        pop edx
        pop ecx
        clc
        ret
.value: mov ax, DPMI_ERR_INVALID_VALUE
        jmp .fail
.selector_pop:
        mov ax, DPMI_ERR_INVALID_SELECTOR
.fail:  pop edx
        pop ecx
        stc
        ret
.selector:
        mov ax, DPMI_ERR_INVALID_SELECTOR
        stc
        ret

; 0300h: BL = vector, CX = 0 (copying words from the protected-mode stack
; is not offered), ES:EDI = the real-mode call structure
; (host_client_buffer).  0301h and 0302h: the same, calling the
; structure's CS:IP as a far procedure or as an interrupt handler.
host_simulate_interrupt:
        mov bl, RM_INTERRUPT
        jmp host_real_mode_call
host_call_far:
        mov bl, RM_FAR_CALL
        jmp host_real_mode_call
host_call_iret:
        mov bl, RM_IRET_CALL
host_real_mode_call:
        cmp word [ebp + F_ECX], 0
        jne host_invalid_value
        mov ax, [ebp + F_ES]
        mov edi, [ebp + F_EDI]
        mov ecx, RMC_BYTES
        call host_client_buffer
        jc host_fail
        push ds
        mov ds, [ebp + F_ES]
        mov esi, [ebp + F_EDI]
        mov edi, priv.rm_call
        mov ecx, RMC_BYTES
        rep movsb
        pop ds
        mov al, [ebp + F_EBX]
        mov [priv.rm_vector], al
        mov [priv.rm_how], bl
        cmp bl, RM_INTERRUPT
        jne .procedure
        call host_real_call
        jmp .back
.procedure:
        call host_real_call_procedure
.back:
        mov es, [ebp + F_ES]
        mov edi, [ebp + F_EDI]
        mov esi, priv.rm_call
        mov ecx, RMC_BYTES
        rep movsb
        jmp host_ok

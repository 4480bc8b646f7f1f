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
        push dword [priv.rm_call + RMC_SP] ; and RMC_SS
        movzx ecx, word [ebp + F_ECX]
        test ecx, ecx
        jz .call
        call host_push_stack_words
        jnc .call
        add esp, 4
        jmp host_fail
.call:  cmp bl, RM_INTERRUPT
        jne .procedure
        call host_real_call
        jmp .back
.procedure:
        call host_real_call_procedure
.back:
        pop dword [priv.rm_call + RMC_SP]
        mov es, [ebp + F_ES]
        mov edi, [ebp + F_EDI]
        mov esi, priv.rm_call
        mov ecx, RMC_BYTES
        rep movsb
        jmp host_ok

HOST_RM_FRAME_BYTES     equ 6     ; the most the host pushes below the words: an IRET frame

; ECX words (not 0) from the client's stack, SS:ESP at its INT 31h, copied
; to the real-mode stack rm_call names (the host's own for SS:SP 0; SP 0 is
; the top of its segment), whose SP goes down past them: the real-mode code
; finds them above its return frame, the first word lowest, as a far
; caller's arguments.  Carry and AX = 8021h when they do not fit there, in
; half of the host's own stack, or in the client's stack segment.
; EAX, ECX, EDX, ESI and EDI lost.
host_push_stack_words:
        lea edx, [ecx * 2]              ; EDX = bytes
        movzx eax, word [priv.rm_call + RMC_SS]
        movzx esi, word [priv.rm_call + RMC_SP]
        mov edi, eax
        or edi, esi
        jnz .given
        mov ax, [cs:host_private_seg]
        mov esi, priv.rm_top
        cmp edx, HOST_RM_STACK_BYTES / 2 ; the rest for the code that runs
        ja .refuse
        jmp .room
.given: test esi, esi
        jnz .sp
        mov esi, 10000h
.sp:    lea edi, [edx + HOST_RM_FRAME_BYTES]
        cmp esi, edi
        jb .refuse
.room:  sub esi, edx
        mov [priv.rm_call + RMC_SS], ax
        mov [priv.rm_call + RMC_SP], si
        shl eax, PARAGRAPH_SHIFT
        lea edi, [eax + esi]            ; EDI = the words' linear address
        mov esi, [ebp + F_ESP]
        call host_stack_holds
        jc .refuse
        push ds
        push es
        mov ax, SEL_FLAT
        mov es, ax
        mov ds, [ebp + F_SS]
        rep movsw
        pop es
        pop ds
        clc
        ret
.refuse:
        mov ax, DPMI_ERR_INVALID_VALUE
        stc
        ret

; Carry clear when the client's stack segment holds EDX bytes (not 0) from
; offset ESI, expand-up or expand-down, 16-bit (ESI is then cut to SP) or
; 32-bit.  EAX lost.
host_stack_holds:
        push ebx
        push ecx
        movzx eax, word [ebp + F_SS]
        lar ebx, eax
        lsl ecx, eax
        test ebx, DESC_BIG << 16
        jnz .big
        movzx esi, si
        mov eax, 0FFFFh
        jmp .bound
.big:   or eax, -1
.bound: test bh, DESC_EXPAND_DOWN
        jz .up
        cmp esi, ecx                    ; expand-down: offsets past the limit,
        jbe .bad
        mov ecx, eax                    ; up to the top of its size
.up:    lea eax, [edx - 1]
        sub ecx, eax
        jb .bad
        cmp esi, ecx
        ja .bad
        pop ecx
        pop ebx
        clc
        ret
.bad:   pop ecx
        pop ebx
        stc
        ret

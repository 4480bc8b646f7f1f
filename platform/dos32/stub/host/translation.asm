; INT 31h function 0300h: a real-mode interrupt with the client's registers.

        bits 32

; 0300h: BL = vector, CX = 0 (copying words from the protected-mode stack
; is not offered), ES:EDI = the real-mode call structure, which must lie in
; a present, writable, expand-up segment (VERW does not look at the present
; bit; loading ES at level 0 would fault on it).
host_simulate_interrupt:
        cmp word [ebp + F_ECX], 0
        jne host_invalid_value
        mov ax, [ebp + F_ES]
        test ax, ~SELECTOR_RPL_MASK
        jz host_invalid_selector
        verw ax
        jnz host_invalid_selector
        movzx eax, ax
        lar ecx, eax
        test ch, DESC_PRESENT
        jz host_invalid_selector
        test ch, DESC_EXPAND_DOWN
        jnz host_invalid_value
        lsl ecx, eax
        sub ecx, RMC_BYTES - 1
        jb host_invalid_value
        cmp [ebp + F_EDI], ecx
        ja host_invalid_value
        push ds
        mov ds, ax
        mov esi, [ebp + F_EDI]
        mov edi, priv.rm_call
        mov ecx, RMC_BYTES
        rep movsb
        pop ds
        mov al, [ebp + F_EBX]
        mov [priv.rm_vector], al
        call host_real_call
        mov es, [ebp + F_ES]
        mov edi, [ebp + F_EDI]
        mov esi, priv.rm_call
        mov ecx, RMC_BYTES
        rep movsb
        jmp host_ok

; Offering the host: installing it hooks INT 2Fh so that function 1687h
; answers with the mode switch entry (host_entry, mode_switch.asm) and the
; processor type; removing it puts the vector back.  Also the INT 23h and
; INT 24h handlers the mode switch puts in while a client runs.  Real mode.

        bits 16

; Hooks INT 2Fh.  Needs a 386 in real mode.
host_install:
        push es
        call host_detect_cpu
        xor ax, ax
        mov es, ax
        cli
        mov eax, [es:INT_MULTIPLEX * IVT_ENTRY_BYTES]
        mov [cs:host_old_2f], eax
        mov word [es:INT_MULTIPLEX * IVT_ENTRY_BYTES], host_int2f
        mov [es:INT_MULTIPLEX * IVT_ENTRY_BYTES + 2], cs
        sti
        mov byte [cs:host_installed], 1
        pop es
        ret

; Puts INT 2Fh back as host_install found it.
host_remove:
        cmp byte [cs:host_installed], 0
        je .done
        push es
        xor ax, ax
        mov es, ax
        mov eax, [cs:host_old_2f]
        cli
        mov [es:INT_MULTIPLEX * IVT_ENTRY_BYTES], eax
        sti
        mov byte [cs:host_installed], 0
        pop es
.done:  ret

; host_cpu = 3 when EFLAGS.AC cannot be toggled (a 386), else 4, or the
; CPUID family when EFLAGS.ID can be toggled.  Registers only: DOS sets SP
; and leaves ESP's high half as an earlier program left it, and a stack
; operand addressed through ESP would then lie past the 64 KB limit of a
; real-mode segment (exception 0Ch, which the BIOS takes for IRQ 4).
host_detect_cpu:
        push ebx
        push ecx
        push edx
        mov ecx, FLAG_ALIGNMENT_CHECK
        call host_flag_toggles
        jz .done
        mov byte [cs:host_cpu], 4
        mov ecx, FLAG_ID
        call host_flag_toggles
        jz .done
        mov eax, 1
        cpu 586
        cpuid                           ; EAX bits 8-11: family
        cpu 386
        shr ax, 8
        and al, 0Fh
        mov [cs:host_cpu], al
.done:  pop edx
        pop ecx
        pop ebx
        ret

; ZF clear when EFLAGS bit ECX can be changed.  EFLAGS is put back; EAX
; and EDX are lost.
host_flag_toggles:
        pushfd
        pop eax
        mov edx, eax
        xor eax, ecx
        push eax
        popfd
        pushfd
        pop eax
        push edx
        popfd
        xor eax, edx
        test eax, ecx
        ret

host_int2f:
        cmp ax, MPX_DPMI_GET_ENTRY
        je .answer
        jmp far [cs:host_old_2f]
.answer:
        xor ax, ax
        mov bx, DPMI_HOST_32BIT
        mov cl, [cs:host_cpu]
        mov dx, DPMI_VERSION_090
        mov si, HOST_PRIVATE_PARAS
        push cs
        pop es
        mov di, host_entry
        iret

; While a client runs, Ctrl-C is ignored and critical errors fail the call,
; so that DOS never ends the program behind the host's back.  A client may
; point INT 23h at its own real-mode code with 0201h (the C library does
; for SIGINT); the end puts this one back first.
host_int23:
        iret
host_int24:
        mov al, CRITICAL_ERROR_FAIL
        iret

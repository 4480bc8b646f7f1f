; INT 31h functions 0305h and 0306h: the state save routines and the raw
; mode switches.  The host keeps no state of the client's that a raw
; switch would lose, so the state takes 0 bytes and both save routines
; only return.  The switches are entered with JMP FAR and
;   AX = new DS, CX = new ES, DX = new SS, (E)BX = new (E)SP,
;   SI = new CS, (E)DI = new (E)IP;
; EBP and the interrupt flag are kept, FS and GS come out 0, the other
; registers are undefined.  Down, the host takes an INT 31h through
; SEL_DEFAULTS to level 0 and on to real mode; up, its real-mode entry
; goes to level 0 and IRETDs to the client's level (CS and SS with its
; RPL).  The client is in real mode with the ring-0 stack empty, so a
; callback (callbacks.asm) from there borrows it from the top (ESP0).

        bits 32

; 0305h -> AX = 0 bytes, BX:CX = real-mode routine, SI:EDI = protected-mode one.
host_state_save:
        mov word [ebp + F_EAX], 0
        mov ax, [priv.host_seg]
        mov [ebp + F_EBX], ax
        mov word [ebp + F_ECX], host_state_rm
        mov word [ebp + F_ESI], SEL_DEFAULTS | HOST_CPL
        mov dword [ebp + F_EDI], host_state_pm
        jmp host_ok

; 0306h -> BX:CX = real mode to protected, SI:EDI = protected to real.
host_raw_switch:
        mov ax, [priv.host_seg]
        mov [ebp + F_EBX], ax
        mov word [ebp + F_ECX], host_raw_up_rm
        mov word [ebp + F_ESI], SEL_DEFAULTS | HOST_CPL
        mov dword [ebp + F_EDI], host_raw_to_real
        jmp host_ok

; The protected-mode state routine (a 32-bit far call through SEL_DEFAULTS).
host_state_pm:
        retf

; The switch down, through SEL_DEFAULTS: host_int31 sends its INT 31h to
; host_raw_down.
host_raw_to_real:
        int INT_DPMI

host_raw_down:
        call host_clear_call
        mov ax, [ebp + F_EAX]
        mov [priv.rm_call + RMC_DS], ax
        mov ax, [ebp + F_ECX]
        mov [priv.rm_call + RMC_ES], ax
        mov ax, [ebp + F_EDX]
        mov [priv.rm_call + RMC_SS], ax
        mov ax, [ebp + F_EBX]
        mov [priv.rm_call + RMC_SP], ax
        mov ax, [ebp + F_ESI]
        mov [priv.rm_call + RMC_CS], ax
        mov ax, [ebp + F_EDI]
        mov [priv.rm_call + RMC_IP], ax
        mov eax, [ebp + F_EBP]
        mov [priv.rm_call + RMC_EBP], eax
        mov eax, [ebp + F_EFLAGS]
        and eax, FLAG_INTERRUPT
        or al, FLAG_RESERVED_1
        mov [priv.rm_call + RMC_FLAGS], ax
        mov eax, [priv.tss + TSS_ESP0]
        mov [priv.pm_esp], eax
        mov word [priv.rm_target], host_rm_resume
        jmp host_to_real

        bits 16

; The real-mode state routine (a far call).
host_state_rm:
        retf

; The switch up: the client's registers into rm_call, and host_to_pm's
; POPAD and RET out at host_raw_up_pm on the empty ring-0 stack.
host_raw_up_rm:
        pushf
        cli
        mov ds, [cs:host_private_seg]
        pop word [priv.rm_call + RMC_FLAGS]
        mov [priv.rm_call + RMC_EAX], ax
        mov [priv.rm_call + RMC_ECX], cx
        mov [priv.rm_call + RMC_EDX], dx
        mov [priv.rm_call + RMC_EBX], ebx
        mov [priv.rm_call + RMC_ESI], si
        mov [priv.rm_call + RMC_EDI], edi
        mov [priv.rm_call + RMC_EBP], ebp
        mov eax, [priv.tss + TSS_ESP0]
        mov dword [eax - 4], host_raw_up_pm
        sub eax, 4 + RMC_GENERAL_DWORDS * 4
        mov [priv.pm_esp], eax
        jmp host_to_pm

        bits 32

host_raw_up_pm:
        movzx eax, word [priv.rm_call + RMC_EDX]
        or al, HOST_CPL
        push eax                        ; SS
        push dword [priv.rm_call + RMC_EBX]
        movzx eax, word [priv.rm_call + RMC_FLAGS]
        and eax, FLAG_INTERRUPT | FLAGS_RETURNED
        or eax, FLAG_IOPL_3 | FLAG_RESERVED_1
        push eax
        movzx eax, word [priv.rm_call + RMC_ESI]
        or al, HOST_CPL
        push eax                        ; CS
        push dword [priv.rm_call + RMC_EDI]
        mov es, [priv.rm_call + RMC_ECX]
        mov ebp, [priv.rm_call + RMC_EBP]
        mov ds, [priv.rm_call + RMC_EAX]
        iretd

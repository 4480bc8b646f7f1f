; INT 31h functions 0303h and 0304h: real-mode callbacks.  Each of the
; DPMI_CALLBACKS callbacks is a real-mode address in the host's code; real
; mode code that calls it (far, or as an interrupt) goes up to protected
; mode, where the host fills the client's structure with the registers it
; came with and calls the client's procedure at its level:
;   DS:ESI  the real-mode SS:SP (a data selector of the host's at SS * 16)
;   ES:EDI  the structure
;   SS:ESP  a stack of the host's (the lower half of the exception stack,
;           HOST_CALLBACK_STACK_STEP bytes further down for each callback
;           running inside another), interrupts off.
; The procedure sets the structure's CS:IP and SS:SP (usually by popping
; the caller's return address off the real-mode stack) and returns with
; IRETD; real mode then goes on with the registers of the structure at ES:EDI.
; The trip up borrows the ring-0 stack below pm_esp, where a trip down from
; the client left it, and while the procedure runs its own interrupts come
; in below that (TSS ESP0).

HOST_CALLBACK_STUB_BYTES equ 4    ; push imm8, jmp short
HOST_CALLBACK_STACK_TOP  equ HOST_EXCEPTION_STACK_BYTES / 2
HOST_CALLBACK_STACK_STEP equ 512
HOST_CALLBACK_NESTING    equ 3    ; callbacks deeper than that share the last step

        bits 32

; 0303h: DS:ESI = the procedure, ES:EDI = its structure -> CX:DX.  8022h
; for a procedure that is not in a code segment at the client's level,
; 8021h/8022h for the structure (host_client_buffer), 8015h when every
; callback is taken or no descriptor is left for the stack.
host_allocate_callback:
        movzx eax, word [ebp + F_DS]
        mov edx, [ebp + F_ESI]
        mov ecx, edx
        not ecx                         ; never the default's offset
        call host_handler_selector
        jc host_invalid_selector
        mov ebx, eax
        mov ax, [ebp + F_ES]
        mov edi, [ebp + F_EDI]
        mov ecx, RMC_BYTES
        call host_client_buffer
        jc host_fail
        xor esi, esi
.find:  cmp word [priv.cb_selector + esi * 2], 0
        je .free
        inc esi
        cmp esi, DPMI_CALLBACKS
        jb .find
.none:  mov ax, DPMI_ERR_NO_CALLBACK
        jmp host_fail
.free:  push ebx
        mov ecx, 1
        mov al, KIND_CALLBACK
        call host_take_entries          ; the stack's selector, base set at each call
        jc .no_descriptor
        mov word [priv.ldt + ebx * DESC_BYTES], HOST_REAL_MODE_LIMIT
        mov byte [priv.ldt + ebx * DESC_BYTES + 6], 0 ; 16-bit, byte granular
        call host_selector_of
        pop ebx
        mov [priv.cb_stack_sel + esi * 2], ax
        mov [priv.cb_selector + esi * 2], bx
        mov eax, [ebp + F_ESI]
        mov [priv.cb_offset + esi * 4], eax
        mov ax, [ebp + F_ES]
        mov [priv.cb_struct_sel + esi * 2], ax
        mov eax, [ebp + F_EDI]
        mov [priv.cb_struct_off + esi * 4], eax
        mov ax, [priv.host_seg]
        mov [ebp + F_ECX], ax
        lea eax, [host_callback_stubs + esi * HOST_CALLBACK_STUB_BYTES]
        mov [ebp + F_EDX], ax
        jmp host_ok
.no_descriptor:
        pop ebx
        jmp .none

; 0304h: CX:DX = a callback from 0303h; 8024h for any other address.
host_free_callback:
        mov ax, [ebp + F_ECX]
        cmp ax, [priv.host_seg]
        jne .bad
        movzx eax, word [ebp + F_EDX]
        sub eax, host_callback_stubs
        jb .bad
        xor edx, edx
        mov ecx, HOST_CALLBACK_STUB_BYTES
        div ecx
        test edx, edx
        jnz .bad
        cmp eax, DPMI_CALLBACKS
        jae .bad
        cmp word [priv.cb_selector + eax * 2], 0
        je .bad
        mov word [priv.cb_selector + eax * 2], 0
        movzx ebx, word [priv.cb_stack_sel + eax * 2]
        shr ebx, SELECTOR_INDEX_SHIFT
        mov ecx, 1
        call host_release_entries
        jmp host_ok
.bad:   mov ax, DPMI_ERR_INVALID_CALLBACK
        jmp host_fail

; Where the procedure's IRETD lands: an INT 31h through SEL_DEFAULTS, which
; host_int31 sends to host_callback_back.
host_callback_return:
        int INT_DPMI

        bits 16

; The real-mode entries, one per callback.
host_callback_stubs:
%assign c 0
%rep DPMI_CALLBACKS
        push byte c
        jmp short host_callback_rm
%assign c c + 1
%endrep

; Real mode, from a stub with its number on the stack: the registers into
; rm_call, and up to protected mode, where host_to_pm's POPAD and RET
; come out at host_callback_pm with the trip's pm_esp over it.
host_callback_rm:
        pushf
        cli
        push ds
        mov ds, [cs:host_private_seg]
        pop word [priv.rm_call + RMC_DS]
        pop word [priv.rm_call + RMC_FLAGS]
        pop word [priv.cb_index]
        mov [priv.rm_call + RMC_EAX], eax
        mov [priv.rm_call + RMC_EBX], ebx
        mov [priv.rm_call + RMC_ECX], ecx
        mov [priv.rm_call + RMC_EDX], edx
        mov [priv.rm_call + RMC_ESI], esi
        mov [priv.rm_call + RMC_EDI], edi
        mov [priv.rm_call + RMC_EBP], ebp
        mov [priv.rm_call + RMC_ES], es
        mov [priv.rm_call + RMC_FS], fs
        mov [priv.rm_call + RMC_GS], gs
        mov [priv.rm_call + RMC_SS], ss
        mov [priv.rm_call + RMC_SP], sp
        mov dword [priv.rm_call + RMC_IP], 0 ; IP and CS: the procedure's to set
        mov eax, [priv.pm_esp]
        mov [eax - 4], eax
        mov dword [eax - 8], host_callback_pm
        sub eax, 8 + RMC_GENERAL_DWORDS * 4
        mov [priv.pm_esp], eax
        jmp host_to_pm

        bits 32

; Protected mode, ESP at the old pm_esp: the structure filled, the stack
; selector's base set, and the IRETD to the procedure.
host_callback_pm:
        push dword [priv.tss + TSS_ESP0]
        movzx ebx, word [priv.cb_index]
        push ebx
        movzx eax, word [priv.rm_call + RMC_SS]
        shl eax, PARAGRAPH_SHIFT
        movzx edi, word [priv.cb_stack_sel + ebx * 2]
        and edi, ~(SELECTOR_LDT | SELECTOR_RPL_MASK)
        mov [priv.ldt + edi + 2], ax
        shr eax, 16
        mov [priv.ldt + edi + 4], al
        mov [priv.ldt + edi + 7], ah
        mov es, [priv.cb_struct_sel + ebx * 2]
        mov edi, [priv.cb_struct_off + ebx * 4]
        mov esi, priv.rm_call
        mov ecx, RMC_BYTES
        rep movsb
        sub edi, RMC_BYTES
        mov eax, [priv.cb_depth]
        inc dword [priv.cb_depth]
        cmp eax, HOST_CALLBACK_NESTING
        jbe .depth
        mov eax, HOST_CALLBACK_NESTING
.depth: imul eax, eax, -HOST_CALLBACK_STACK_STEP
        add eax, HOST_CALLBACK_STACK_TOP - HOST_CHAIN_FRAME_BYTES
        mov dx, SEL_EXCEPTION_STACK | HOST_CPL
        mov fs, dx
        mov dword [fs:eax], host_callback_return
        mov dword [fs:eax + 4], SEL_DEFAULTS | HOST_CPL
        mov dword [fs:eax + 8], FLAG_IOPL_3 | FLAG_RESERVED_1
        mov [priv.tss + TSS_ESP0], esp
        push dword SEL_EXCEPTION_STACK | HOST_CPL
        push eax
        push dword FLAG_IOPL_3 | FLAG_RESERVED_1
        movzx eax, word [priv.cb_selector + ebx * 2]
        push eax
        push dword [priv.cb_offset + ebx * 4]
        movzx esi, word [priv.rm_call + RMC_SP]
        mov ds, [priv.cb_stack_sel + ebx * 2]
        iretd

; The procedure's IRETD, through host_callback_return (host_int31, the
; frame of HANDLER_ENTRY just under what host_callback_pm left): the
; structure at its ES:EDI (the callback's own when that is no buffer)
; into rm_call, the ring-0 stack and ESP0 as they were, and down to real
; mode with those registers.
host_callback_back:
        lea esp, [ebp + F_SS + 4]
        pop ebx
        mov ax, [ebp + F_ES]
        mov edi, [ebp + F_EDI]
        mov ecx, RMC_BYTES
        call host_client_buffer
        jnc .copy
        mov ax, [priv.cb_struct_sel + ebx * 2]
        mov edi, [priv.cb_struct_off + ebx * 4]
.copy:  push ds
        mov esi, edi
        mov ds, ax
        mov edi, priv.rm_call
        mov ecx, RMC_BYTES
        rep movsb
        pop ds
        pop dword [priv.tss + TSS_ESP0]
        pop dword [priv.pm_esp]
        dec dword [priv.cb_depth]
        mov word [priv.rm_target], host_rm_resume
        jmp host_to_real

        bits 16

; Real mode, from host_to_real: on with rm_call's registers and flags (TF
; clear) at its CS:IP on its SS:SP, as an IRET there would.
host_rm_resume:
        mov ss, [priv.rm_call + RMC_SS]
        mov sp, [priv.rm_call + RMC_SP]
        mov ax, [priv.rm_call + RMC_FLAGS]
        and ax, ~FLAG_TRAP
        push ax
        push word [priv.rm_call + RMC_CS]
        push word [priv.rm_call + RMC_IP]
        mov es, [priv.rm_call + RMC_ES]
        mov fs, [priv.rm_call + RMC_FS]
        mov gs, [priv.rm_call + RMC_GS]
        mov edi, [priv.rm_call + RMC_EDI]
        mov esi, [priv.rm_call + RMC_ESI]
        mov ebp, [priv.rm_call + RMC_EBP]
        mov ebx, [priv.rm_call + RMC_EBX]
        mov edx, [priv.rm_call + RMC_EDX]
        mov ecx, [priv.rm_call + RMC_ECX]
        mov eax, [priv.rm_call + RMC_EAX]
        mov ds, [priv.rm_call + RMC_DS]
        iret

        bits 32

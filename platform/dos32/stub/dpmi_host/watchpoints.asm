; INT 31h functions 0B00h-0B03h: debug watchpoints, one per debug address
; register DR0-DR3; the handle is the register's number.  A watchpoint
; that is hit raises exception 1 in the client (its handler from 0203h, or
; the host's report); DR6 keeps the hit for 0B02h until 0B03h resets it.
; The local enable bits are the client's: priv.watch_dr7 mirrors DR7, which
; the end of the client clears (exit.asm).  A 2- or 4-byte watchpoint
; covers the aligned word or doubleword its address is in, as the
; processor compares; an execute watchpoint is 1 byte.

        bits 32

; 0B00h: BX:CX = linear address, DL = 1, 2 or 4 bytes, DH = type (0
; execute, 1 write, 2 read or write) -> BX = handle.  8021h for another
; size or type, 8016h when all four are set.
host_set_watchpoint:
        movzx eax, byte [ebp + F_EDX]   ; bytes
        lea ecx, [eax - 1]              ; LEN: 0, 1 or 3
        cmp ecx, 3
        ja host_invalid_value
        cmp ecx, 2
        je host_invalid_value
        movzx edx, byte [ebp + F_EDX + 1]
        cmp edx, DPMI_WATCH_READ_WRITE
        ja host_invalid_value
        cmp edx, DPMI_WATCH_EXECUTE
        jne .data
        xor ecx, ecx
.data:  cmp edx, DPMI_WATCH_READ_WRITE
        jne .rw
        mov edx, DR7_RW_READ_WRITE
.rw:    shl ecx, DR7_LEN_SHIFT
        or edx, ecx                     ; the register's 4-bit field
        movzx ebx, word [ebp + F_EBX]
        shl ebx, 16
        mov bx, [ebp + F_ECX]
        neg eax
        and ebx, eax                    ; aligned down to the size
        xor ecx, ecx
.find:  bt dword [priv.watch_dr7], ecx  ; the local enable of DR(ECX / 2)
        jnc .free
        add ecx, 2
        cmp ecx, 2 * DPMI_WATCHPOINTS
        jb .find
        mov ax, DPMI_ERR_NO_HANDLE
        jmp host_fail
.free:  cmp ecx, 2
        jb .dr0
        je .dr1
        cmp ecx, 4
        je .dr2
        mov dr3, ebx
        jmp .enable
.dr0:   mov dr0, ebx
        jmp .enable
.dr1:   mov dr1, ebx
        jmp .enable
.dr2:   mov dr2, ebx
.enable:
        mov eax, ecx                    ; 2n: the local enable bit
        lea ecx, [ecx * 2 + DR7_FIELDS_SHIFT]
        shl edx, cl
        bts edx, eax
        or edx, DR7_LOCAL_EXACT
        or [priv.watch_dr7], edx
        mov edx, [priv.watch_dr7]
        mov dr7, edx
        shr eax, 1
        mov [ebp + F_EBX], ax
        mov ecx, eax
        call host_watch_reset
        jmp host_ok

; 0B01h: BX = handle; 8023h for one that is not set.
host_clear_watchpoint:
        call host_watch_handle
        jc host_invalid_handle
        call host_watch_reset
        lea eax, [ecx * 2]
        btr dword [priv.watch_dr7], eax
        lea ecx, [ecx * DR7_FIELD_BITS + DR7_FIELDS_SHIFT]
        mov edx, (1 << DR7_FIELD_BITS) - 1
        shl edx, cl
        not edx
        and edx, [priv.watch_dr7]
        test dl, dl                     ; no enable bit left: the exact bit off too
        jnz .left
        xor edx, edx
.left:  mov [priv.watch_dr7], edx
        mov dr7, edx
        jmp host_ok

; 0B02h: BX = handle -> AX = 1 when it was hit since it was set or reset, else 0.
host_watchpoint_state:
        call host_watch_handle
        jc host_invalid_handle
        mov eax, dr6
        bt eax, ecx
        setc al
        movzx eax, al
        mov [ebp + F_EAX], ax
        jmp host_ok

; 0B03h: BX = handle.
host_reset_watchpoint:
        call host_watch_handle
        jc host_invalid_handle
        call host_watch_reset
        jmp host_ok

; The caller's BX as a set watchpoint's number, in ECX; carry set when it is not one.
host_watch_handle:
        movzx ecx, word [ebp + F_EBX]
        cmp ecx, DPMI_WATCHPOINTS
        jae .bad
        lea eax, [ecx * 2]
        bt dword [priv.watch_dr7], eax
        cmc
        ret
.bad:   stc
        ret

; DR6's hit bit of watchpoint ECX cleared.  EAX lost.
host_watch_reset:
        mov eax, dr6
        btr eax, ecx
        mov dr6, eax
        ret

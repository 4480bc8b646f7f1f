; INT 31h functions 0000h-0003h 0006h-000Dh: the client's
; descriptors, kept in the LDT (ldt.asm).

HOST_SELECTOR_INCREMENT equ DESC_BYTES

        bits 32

; 0000h: CX descriptors.
host_allocate_descriptors:
        movzx ecx, word [ebp + F_ECX]
        test ecx, ecx
        jz host_invalid_value
        mov al, KIND_CLIENT
        call host_take_entries
        jc .none
        call host_selector_of
        mov [ebp + F_EAX], ax
        jmp host_ok
.none:  mov ax, DPMI_ERR_NO_DESCRIPTOR
        jmp host_fail

; 0001h: BX.  Not a DOS block's (0101h frees those), nor the client's CS or
; SS, nor one an interrupt or exception handler is set on (0205h, 0203h):
; the host would load it at the next interrupt.
host_free_descriptor:
        mov ax, [ebp + F_EBX]
        call host_lookup
        jc host_invalid_selector
        cmp al, KIND_CLIENT
        jne host_invalid_selector
        mov ax, [ebp + F_EBX]
        xor ax, [ebp + F_CS]
        test ax, ~SELECTOR_RPL_MASK
        jz host_invalid_selector
        mov ax, [ebp + F_EBX]
        xor ax, [ebp + F_SS]
        test ax, ~SELECTOR_RPL_MASK
        jz host_invalid_selector
        mov ax, [ebp + F_EBX]
        or al, HOST_CPL                 ; the handlers' RPL (host_handler_selector)
        mov edi, priv.pm_selector
        mov ecx, INTERRUPT_VECTORS + HOST_CLIENT_EXCEPTIONS
        repne scasw
        je host_invalid_selector
        mov ecx, 1
        call host_release_entries
        jmp host_ok

host_selector_increment:
        mov word [ebp + F_EAX], HOST_SELECTOR_INCREMENT
        jmp host_ok

; 0006h: BX -> CX:DX.
host_get_base:
        mov ax, [ebp + F_EBX]
        call host_lookup
        jc host_invalid_selector
        mov al, [esi + 7]
        mov ah, al
        mov al, [esi + 4]
        mov [ebp + F_ECX], ax
        mov ax, [esi + 2]
        mov [ebp + F_EDX], ax
        jmp host_ok

; 0007h: BX, CX:DX.
host_set_base:
        mov ax, [ebp + F_EBX]
        call host_lookup
        jc host_invalid_selector
        mov ax, [ebp + F_EDX]
        mov [esi + 2], ax
        mov ax, [ebp + F_ECX]
        mov [esi + 4], al
        mov [esi + 7], ah
        jmp host_ok

; 0008h: BX, CX:DX.  Above 1 MB the limit must end on a page (low 12 bits set).
host_set_limit:
        mov ax, [ebp + F_EBX]
        call host_lookup
        jc host_invalid_selector
        mov edx, [ebp + F_ECX - 2]      ; CX in the high word
        mov dx, [ebp + F_EDX]
        xor al, al
        cmp edx, DESC_BYTE_LIMIT_MAX
        jbe .bytes
        mov eax, edx
        and eax, DESC_PAGE_OFFSET_BITS
        cmp eax, DESC_PAGE_OFFSET_BITS
        jne host_invalid_value
        shr edx, 12
        mov al, DESC_GRANULAR
.bytes: mov [esi], dx
        shr edx, 16
        or al, dl
        and byte [esi + 6], ~(DESC_GRANULAR | 0Fh)
        or [esi + 6], al
        jmp host_ok

; 0009h: BX, CL = access byte, CH = 386 extension (host_check_rights).
host_set_rights:
        mov ax, [ebp + F_EBX]
        call host_lookup
        jc host_invalid_selector
        mov cx, [ebp + F_ECX]
        call host_check_rights
        jc host_invalid_value
        mov [esi + 5], cl
        and ch, DESC_EXT_BITS
        and byte [esi + 6], 0Fh
        or [esi + 6], ch
        jmp host_ok

; Carry set unless CL (access byte) and CH (byte 6) make a code or data
; descriptor at the client's privilege level with bit 5 of CH clear, that
; keeps the client's own CS present code and its SS present writable data
; (the IRET back would fault on anything else), for the caller's BX.
host_check_rights:
        test cl, DESC_SEGMENT
        jz .bad
        mov al, cl
        and al, DESC_DPL_MASK
        cmp al, HOST_CPL << DESC_DPL_SHIFT
        jne .bad
        test ch, DESC_EXT_MUST_BE_ZERO
        jnz .bad
        mov ax, [ebp + F_EBX]
        xor ax, [ebp + F_CS]
        test ax, ~SELECTOR_RPL_MASK
        jnz .not_cs
        mov al, cl
        and al, DESC_PRESENT | DESC_CODE
        cmp al, DESC_PRESENT | DESC_CODE
        jne .bad
.not_cs:
        mov ax, [ebp + F_EBX]
        xor ax, [ebp + F_SS]
        test ax, ~SELECTOR_RPL_MASK
        jnz .not_ss
        mov al, cl
        and al, DESC_PRESENT | DESC_CODE | DESC_WRITABLE
        cmp al, DESC_PRESENT | DESC_WRITABLE
        jne .bad
.not_ss:
        clc
        ret
.bad:   stc
        ret

; 000Ah: BX -> AX, a writable data descriptor with BX's base and limit.
host_create_alias:
        mov ax, [ebp + F_EBX]
        call host_lookup
        jc host_invalid_selector
        push esi
        mov ecx, 1
        mov al, KIND_CLIENT
        call host_take_entries
        pop esi
        jc .none
        lea edi, [priv.ldt + ebx * DESC_BYTES]
        movsd
        movsd
        mov byte [edi - DESC_BYTES + 5], HOST_CLIENT_DATA
        call host_selector_of
        mov [ebp + F_EAX], ax
        jmp host_ok
.none:  mov ax, DPMI_ERR_NO_DESCRIPTOR
        jmp host_fail

; 0002h: BX = real-mode segment -> AX, a 64 KB data descriptor at BX * 16,
; the same one each time for the same segment; it cannot be freed (0001h
; frees only KIND_CLIENT).
host_segment_descriptor:
        mov dx, [ebp + F_EBX]
        xor ebx, ebx
.scan:  cmp byte [priv.kind + ebx], KIND_SEGMENT
        jne .next
        cmp [priv.dos_segment + ebx * 2], dx
        je .found
.next:  inc ebx
        cmp ebx, HOST_LDT_ENTRIES
        jb .scan
        mov ecx, 1
        mov al, KIND_SEGMENT
        call host_take_entries
        jc .none
        mov [priv.dos_segment + ebx * 2], dx
        movzx eax, dx
        shl eax, PARAGRAPH_SHIFT
        lea esi, [priv.ldt + ebx * DESC_BYTES]
        mov word [esi], HOST_REAL_MODE_LIMIT
        mov [esi + 2], ax
        shr eax, 16
        mov [esi + 4], al
        mov byte [esi + 6], 0           ; 16-bit, byte granular
.found: call host_selector_of
        mov [ebp + F_EAX], ax
        jmp host_ok
.none:  mov ax, DPMI_ERR_NO_DESCRIPTOR
        jmp host_fail

; 000Bh: BX, ES:EDI = 8 bytes -> the descriptor there.
host_get_descriptor:
        call host_descriptor_buffer
        mov es, [ebp + F_ES]
        movsd
        movsd
        jmp host_ok

; 000Ch: BX, ES:EDI = 8 bytes: the descriptor, with 0009h's rules for its
; access byte and extension.
host_set_descriptor:
        call host_descriptor_buffer
        push ds
        mov ds, [ebp + F_ES]
        mov edx, [edi]
        mov eax, [edi + 4]
        pop ds
        mov ecx, eax
        shr ecx, 8                      ; CL = access byte, CH = byte 6
        push eax
        call host_check_rights
        pop eax
        jc host_invalid_value
        mov [esi], edx
        mov [esi + 4], eax
        jmp host_ok

; For 000Bh and 000Ch: ESI = the descriptor of the caller's BX, EDI = the
; caller's EDI, a buffer of 8 bytes at ES:EDI; else the error's return.
host_descriptor_buffer:
        mov ax, [ebp + F_EBX]
        call host_lookup
        jc .selector
        mov ax, [ebp + F_ES]
        mov edi, [ebp + F_EDI]
        mov ecx, DESC_BYTES
        push esi
        call host_client_buffer
        pop esi
        jc .fail
        ret
.selector:
        mov ax, DPMI_ERR_INVALID_SELECTOR
.fail:  add esp, 4                      ; not back to the caller
        jmp host_fail

; 000Dh: BX = an LDT selector of the first HOST_SPECIFIC_ENTRIES (04h-7Ch,
; which the host hands out for nothing else): that entry as a data
; descriptor, base and limit 0.  8011h when the client holds it already,
; 8022h for any other selector.
host_allocate_specific:
        movzx ebx, word [ebp + F_EBX]
        test bl, SELECTOR_LDT
        jz host_invalid_selector
        shr ebx, SELECTOR_INDEX_SHIFT
        cmp ebx, HOST_SPECIFIC_ENTRIES
        jae host_invalid_selector
        cmp byte [priv.kind + ebx], KIND_FREE
        jne .busy
        mov byte [priv.kind + ebx], KIND_CLIENT
        mov dword [priv.ldt + ebx * DESC_BYTES], 0
        mov dword [priv.ldt + ebx * DESC_BYTES + 4], (DESC_BIG << 16) | (HOST_CLIENT_DATA << 8)
        jmp host_ok
.busy:  mov ax, DPMI_ERR_NO_DESCRIPTOR
        jmp host_fail

; INT 31h functions 0000h 0001h 0003h 0006h-000Ah: the client's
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

; 0009h: BX, CL = access byte, CH = 386 extension.  A code or data
; descriptor at the client's privilege level, bit 5 of CH clear; the
; client's own CS stays present code and its SS present writable data (the
; IRET back would fault on anything else).
host_set_rights:
        mov ax, [ebp + F_EBX]
        call host_lookup
        jc host_invalid_selector
        mov cx, [ebp + F_ECX]
        test cl, DESC_SEGMENT
        jz host_invalid_value
        mov al, cl
        and al, DESC_DPL_MASK
        cmp al, HOST_CPL << DESC_DPL_SHIFT
        jne host_invalid_value
        test ch, DESC_EXT_MUST_BE_ZERO
        jnz host_invalid_value
        mov ax, [ebp + F_EBX]
        xor ax, [ebp + F_CS]
        test ax, ~SELECTOR_RPL_MASK
        jnz .not_cs
        mov al, cl
        and al, DESC_PRESENT | DESC_CODE
        cmp al, DESC_PRESENT | DESC_CODE
        jne host_invalid_value
.not_cs:
        mov ax, [ebp + F_EBX]
        xor ax, [ebp + F_SS]
        test ax, ~SELECTOR_RPL_MASK
        jnz .not_ss
        mov al, cl
        and al, DESC_PRESENT | DESC_CODE | DESC_WRITABLE
        cmp al, DESC_PRESENT | DESC_WRITABLE
        jne host_invalid_value
.not_ss:
        mov [esi + 5], cl
        and ch, DESC_EXT_BITS
        and byte [esi + 6], 0Fh
        or [esi + 6], ch
        jmp host_ok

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

; INT 31h functions 0100h and 0101h: DOS memory blocks, taken from and given
; back to DOS in real mode, each reached through a run of LDT entries.

HOST_DOS_TILE_PARAS     equ 1000h ; paragraphs each descriptor of a DOS block covers

        bits 32

; INT 21h through real mode with rm_call as set, carry back in CF.
host_dos_call:
        mov byte [priv.rm_vector], INT_DOS
        call host_real_call
        bt word [priv.rm_call + RMC_FLAGS], 0
        ret

; 0100h: BX paragraphs -> AX = segment, DX = selector of the block (the
; first of as many as 64 KB pieces need; the first spans the whole block).
; On failure AX = the DOS error code and BX = the largest block available,
; or 8011h when there are not enough descriptors.
host_dos_allocate:
        movzx edx, word [ebp + F_EBX]
        test edx, edx
        jz host_invalid_value
        call host_clear_call
        mov byte [priv.rm_call + RMC_EAX + 1], DOS_ALLOCATE
        mov [priv.rm_call + RMC_EBX], dx
        call host_dos_call
        jnc .got
        mov ax, [priv.rm_call + RMC_EBX]
        mov [ebp + F_EBX], ax
        mov ax, [priv.rm_call + RMC_EAX]
        jmp host_fail
.got:   lea ecx, [edx + HOST_DOS_TILE_PARAS - 1]
        shr ecx, 12
        mov al, KIND_DOS_MORE
        call host_take_entries
        jc .no_descriptors
        mov byte [priv.kind + ebx], KIND_DOS_FIRST
        mov [priv.dos_count + ebx], cl
        call host_selector_of
        mov [ebp + F_EDX], ax
        movzx eax, word [priv.rm_call + RMC_EAX]
        mov [priv.dos_segment + ebx * 2], ax
        mov [ebp + F_EAX], ax
        ; Each piece starts 64 KB on from the last and reaches at most 64 KB
        ; further, except the first, which spans the whole block.
        shl eax, PARAGRAPH_SHIFT        ; EAX = base
        shl edx, PARAGRAPH_SHIFT        ; EDX = bytes from the base on
        mov esi, edx                    ; ESI = bytes this piece spans
        lea edi, [priv.ldt + ebx * DESC_BYTES]
.piece: push eax
        push edx
        push ecx
        lea edx, [esi - 1]
        mov cx, HOST_CLIENT_DATA
        call host_put_descriptor32
        pop ecx
        pop edx
        pop eax
        add eax, HOST_DOS_TILE_PARAS << PARAGRAPH_SHIFT
        sub edx, HOST_DOS_TILE_PARAS << PARAGRAPH_SHIFT
        mov esi, edx
        cmp esi, HOST_DOS_TILE_PARAS << PARAGRAPH_SHIFT
        jbe .next
        mov esi, HOST_DOS_TILE_PARAS << PARAGRAPH_SHIFT
.next:  add edi, DESC_BYTES
        loop .piece
        jmp host_ok
.no_descriptors:
        mov ax, [priv.rm_call + RMC_EAX]
        call host_clear_call
        mov byte [priv.rm_call + RMC_EAX + 1], DOS_FREE
        mov [priv.rm_call + RMC_ES], ax
        call host_dos_call
        mov ax, DPMI_ERR_NO_DESCRIPTOR
        jmp host_fail

; PUT_DESCRIPTOR (mode_switch.asm) in 32-bit code.
host_put_descriptor32:
        PUT_DESCRIPTOR

; 0101h: DX = the selector 0100h returned.
host_dos_free:
        mov ax, [ebp + F_EDX]
        call host_lookup
        jc host_invalid_selector
        cmp al, KIND_DOS_FIRST
        jne host_invalid_selector
        call host_clear_call
        mov byte [priv.rm_call + RMC_EAX + 1], DOS_FREE
        mov ax, [priv.dos_segment + ebx * 2]
        mov [priv.rm_call + RMC_ES], ax
        push ebx
        call host_dos_call
        pop ebx
        jnc .freed
        mov ax, [priv.rm_call + RMC_EAX]
        jmp host_fail
.freed: movzx ecx, byte [priv.dos_count + ebx]
        call host_release_entries
        jmp host_ok

; INT 31h functions 0100h-0102h: DOS memory blocks, taken from, given back
; to and resized by DOS in real mode, each reached through a run of LDT
; entries, one per 64 KB.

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
        call host_dos_describe
        jmp host_ok
.no_descriptors:
        mov ax, [priv.rm_call + RMC_EAX]
        call host_clear_call
        mov byte [priv.rm_call + RMC_EAX + 1], DOS_FREE
        mov [priv.rm_call + RMC_ES], ax
        call host_dos_call
        mov ax, DPMI_ERR_NO_DESCRIPTOR
        jmp host_fail

; The descriptors of the DOS block at segment AX of EDX paragraphs, ECX of
; them from LDT index EBX.  Each piece starts 64 KB on from the last and
; reaches at most 64 KB further, except the first, which spans the whole
; block.  EAX, ECX, EDX, ESI and EDI lost.
host_dos_describe:
        movzx eax, ax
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
        ret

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

; 0102h: BX = paragraphs, DX = the selector 0100h returned.  DOS resizes the
; block in place (4Ah); its pieces follow, the entries past the last given
; back or those up to it taken as the size crosses 64 KB boundaries.
; Growing needs the entries after the block's run free (its selectors stay
; consecutive).  On failure the block is put back to its size (DOS may
; have grown it as far as it could), BX = the largest size both DOS and the
; free entries allow, and AX = DOS's error code (7, 8, 9), 8011h when the
; entries are short, 8022h for a selector not a block's first, 8021h for
; 0 paragraphs.
host_dos_resize:
        mov ax, [ebp + F_EDX]
        call host_lookup
        jc host_invalid_selector
        cmp al, KIND_DOS_FIRST
        jne host_invalid_selector
        movzx edx, word [ebp + F_EBX]
        test edx, edx
        jz host_invalid_value
        ; ESI = the largest size the block's entries and the free ones
        ; after them allow.
        movzx ecx, byte [priv.dos_count + ebx]
        lea eax, [ebx + ecx]
.free:  cmp eax, HOST_LDT_ENTRIES
        jae .counted
        cmp byte [priv.kind + eax], KIND_FREE
        jne .counted
        inc eax
        jmp .free
.counted:
        sub eax, ebx
        shl eax, 12                     ; HOST_DOS_TILE_PARAS each
        cmp eax, 0FFFFh
        jbe .cap
        mov eax, 0FFFFh
.cap:   mov esi, eax
        ; EDI = its size now, from its MCB.
        movzx eax, word [priv.dos_segment + ebx * 2]
        dec eax
        shl eax, PARAGRAPH_SHIFT
        push es
        mov di, SEL_FLAT
        mov es, di
        movzx edi, word [es:eax + MCB_PARAGRAPHS]
        pop es
        mov eax, edx
        call host_dos_resize_call
        jnc .resized
        movzx eax, word [priv.rm_call + RMC_EBX]
        cmp eax, esi
        jbe .largest
        mov eax, esi
.largest:
        push dword [priv.rm_call + RMC_EAX]
        mov [ebp + F_EBX], ax
        mov eax, edi
        call host_dos_resize_call
        pop eax
        jmp host_fail
.resized:
        cmp edx, esi
        jbe .describe
        mov [ebp + F_EBX], si
        mov eax, edi
        call host_dos_resize_call
        mov ax, DPMI_ERR_NO_DESCRIPTOR
        jmp host_fail
.describe:
        lea eax, [edx + HOST_DOS_TILE_PARAS - 1]
        shr eax, 12                     ; EAX = the entries the new size needs
        mov [priv.dos_count + ebx], al
        cmp eax, ecx
        je .same
        jb .shrink
        lea edi, [priv.kind + ebx + ecx]
        sub eax, ecx
        mov ecx, eax
        mov al, KIND_DOS_MORE
        rep stosb
        jmp .same
.shrink:
        push ebx
        push edx
        sub ecx, eax
        add ebx, eax
        call host_release_entries
        pop edx
        pop ebx
.same:  movzx ecx, byte [priv.dos_count + ebx]
        mov ax, [priv.dos_segment + ebx * 2]
        call host_dos_describe
        jmp host_ok

; DOS's 4Ah for the block of LDT index EBX, to AX paragraphs: carry as DOS
; says, rm_call its answer.  AX lost.
host_dos_resize_call:
        call host_clear_call
        mov byte [priv.rm_call + RMC_EAX + 1], DOS_RESIZE
        mov [priv.rm_call + RMC_EBX], ax
        mov ax, [priv.dos_segment + ebx * 2]
        mov [priv.rm_call + RMC_ES], ax
        jmp host_dos_call

; The LDT's bookkeeping: which entries the client owns and what for
; (priv.kind), finding and taking runs of free entries, and releasing them.

        bits 32

; The LDT entry of selector AX: ESI = its descriptor, EBX = its index,
; AL = its kind.  Carry set unless it is one the client owns.
host_lookup:
        movzx ebx, ax
        test bl, SELECTOR_LDT
        jz .bad
        shr ebx, SELECTOR_INDEX_SHIFT
        cmp ebx, HOST_LDT_ENTRIES
        jae .bad
        mov al, [priv.kind + ebx]
        cmp al, KIND_FREE
        je .bad
        lea esi, [priv.ldt + ebx * DESC_BYTES]
        clc
        ret
.bad:   stc
        ret

; Finds ECX consecutive free LDT entries past the first HOST_SPECIFIC_ENTRIES
; (000Dh's) and gives them kind AL, each a present data descriptor with base
; and limit 0.  Returns EBX = the first index and carry clear, or carry set
; when there is no such run.
host_take_entries:
        push edx
        mov ebx, HOST_SPECIFIC_ENTRIES
.try:   lea edx, [ebx + ecx]
        cmp edx, HOST_LDT_ENTRIES
        ja .none
        xor edx, edx
.free:  cmp byte [priv.kind + ebx + edx], KIND_FREE
        jne .busy
        inc edx
        cmp edx, ecx
        jb .free
        push ecx
        push edi
        lea edi, [priv.kind + ebx]
        rep stosb
        mov ecx, [esp + 4]
        lea edi, [priv.ldt + ebx * DESC_BYTES]
.init:  mov dword [edi], 0
        mov dword [edi + 4], (DESC_BIG << 16) | (HOST_CLIENT_DATA << 8)
        add edi, DESC_BYTES
        loop .init
        pop edi
        pop ecx
        pop edx
        clc
        ret
.busy:  lea ebx, [ebx + edx + 1]
        jmp .try
.none:  pop edx
        stc
        ret

; The selector of LDT index EBX, in AX.
host_selector_of:
        mov eax, ebx
        shl eax, SELECTOR_INDEX_SHIFT
        or al, HOST_RPL
        ret

; Frees ECX LDT entries from index EBX (each made HOST_FREE_HIGH's
; descriptor), and clears the client's saved data
; segment registers that hold any of them.
host_release_entries:
.entry: mov byte [priv.kind + ebx], KIND_FREE
        mov dword [priv.ldt + ebx * DESC_BYTES], 0
        mov dword [priv.ldt + ebx * DESC_BYTES + 4], HOST_FREE_HIGH
        call host_selector_of
        and al, ~SELECTOR_RPL_MASK
        mov edx, F_GS
.seg:   mov di, [ebp + edx]
        and di, ~SELECTOR_RPL_MASK
        cmp di, ax
        jne .keep
        mov word [ebp + edx], 0
.keep:  add edx, 4
        cmp edx, F_DS
        jbe .seg
        inc ebx
        loop .entry
        ret

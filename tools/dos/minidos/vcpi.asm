; The VCPI 1.0 server of the V86 mode (v86.asm): INT 67h DE00h-DE0Ch from
; V86 mode, and DE03h-DE05h and DE0Ch from a client's protected mode
; through the entry point DE01h gives.
;  - DE01h copies the page table of the first 4 MB (one to one, the
;    monitor's tables included) and the monitor's three descriptors (its
;    code, the kernel's data, all of memory, in that order, so that the
;    protected-mode entry finds its data at CS + 8 and CS + 16);
;  - DE03h-DE05h hand out the 4 KB pages from 4 MB to the end of
;    extended memory, a byte per page saying whether it is in use (the
;    report counts those still in use after each program: fewer than
;    65,536 with the 64 MB the pool has at most);
;  - DE0Ch from V86 mode loads the client's CR3, GDT, IDT, LDT and task
;    (its TSS descriptor made available first) and jumps to its entry with
;    interrupts disabled; from protected mode it takes the monitor's
;    tables back and goes to V86 mode with the registers on the client's
;    stack, as the standard lays them out.
; The PICs' vectors DE0Bh records are only given back by DE0Ah: the
; monitor tells an IRQ by the stack, whatever its vector.

        bits 32

VCPI_LAST_FUNCTION      equ VCPI_SWITCH & 0FFh
VCPI_FIRST_MB_PAGES     equ 100h

; From V86 mode, the frame at EBP (v86.asm), DS = ES = all of memory.
vcpi_v86:
        mov byte [ebp + F_EAX + 1], 0   ; AH = 0: done, unless said otherwise
        movzx eax, byte [ebp + F_EAX]
        cmp eax, VCPI_LAST_FUNCTION
        ja vcpi_unsupported
        jmp [vcpi_table + KERNEL_LINEAR + eax * 4]

vcpi_table:
        dd vcpi_present, vcpi_interface, vcpi_max_address, vcpi_v86_free_pages
        dd vcpi_v86_allocate, vcpi_v86_free, vcpi_physical, vcpi_read_cr0
        dd vcpi_read_debug, vcpi_load_debug, vcpi_get_pics, vcpi_set_pics
        dd vcpi_v86_switch

vcpi_unsupported:
        mov byte [ebp + F_EAX + 1], VCPI_ERR_UNSUPPORTED
        ret

vcpi_present:
        mov word [ebp + F_EBX], VCPI_VERSION
        ret

; ES:DI: the page table, DI past it; DS:SI: the descriptors; EBX = entry.
vcpi_interface:
        movzx edi, word [ebp + F_ES]
        shl edi, PARAGRAPH_SHIFT
        movzx eax, word [ebp + F_EDI]
        add edi, eax
        mov esi, V86_PAGE_TABLE
        mov ecx, VCPI_PAGE_TABLE_BYTES / 4
        rep movsd
        add word [ebp + F_EDI], VCPI_PAGE_TABLE_BYTES
        movzx edi, word [ebp + F_DS]
        shl edi, PARAGRAPH_SHIFT
        movzx eax, word [ebp + F_ESI]
        add edi, eax
        mov esi, v86_gdt + V86_CODE + KERNEL_LINEAR
        mov ecx, VCPI_INTERFACE_DESCRIPTORS * 2
        rep movsd
        mov dword [ebp + F_EBX], vcpi_protected_entry
        ret

vcpi_max_address:
        mov eax, [v86_pool_end + KERNEL_LINEAR]
        sub eax, PAGE_BYTES
        mov [ebp + F_EDX], eax
        ret

vcpi_v86_free_pages:
        call vcpi_free_pages
        mov [ebp + F_EDX], edx
        ret

vcpi_v86_allocate:
        call vcpi_allocate
        mov [ebp + F_EDX], edx
        mov [ebp + F_EAX + 1], ah
        ret

vcpi_v86_free:
        mov edx, [ebp + F_EDX]
        call vcpi_free
        mov [ebp + F_EAX + 1], ah
        ret

; CX = a page of the first MB: EDX = its physical address.
vcpi_physical:
        movzx eax, word [ebp + F_ECX]
        cmp eax, VCPI_FIRST_MB_PAGES
        jae .bad
        mov eax, [V86_PAGE_TABLE + eax * 4]
        and eax, ~(PAGE_BYTES - 1)
        mov [ebp + F_EDX], eax
        ret
.bad:   mov byte [ebp + F_EAX + 1], VCPI_ERR_BAD_PAGE
        ret

vcpi_read_cr0:
        mov eax, cr0
        mov [ebp + F_EBX], eax
        ret

; ES:DI = DR0-DR7 (DR4 and DR5 read as DR6 and DR7 do).
vcpi_read_debug:
        call vcpi_debug_array
        mov eax, dr0
        stosd
        mov eax, dr1
        stosd
        mov eax, dr2
        stosd
        mov eax, dr3
        stosd
        mov eax, dr6
        stosd
        mov eax, dr7
        stosd
        mov eax, dr6
        stosd
        mov eax, dr7
        stosd
        ret

vcpi_load_debug:
        call vcpi_debug_array
        mov esi, edi
        lodsd
        mov dr0, eax
        lodsd
        mov dr1, eax
        lodsd
        mov dr2, eax
        lodsd
        mov dr3, eax
        add esi, 8                      ; DR4 and DR5 do not exist
        lodsd
        mov dr6, eax
        lodsd
        mov dr7, eax
        ret

; EDI = the linear address ES:DI.
vcpi_debug_array:
        movzx edi, word [ebp + F_ES]
        shl edi, PARAGRAPH_SHIFT
        movzx eax, word [ebp + F_EDI]
        add edi, eax
        ret

vcpi_get_pics:
        mov ax, [v86_master_base + KERNEL_LINEAR]
        mov [ebp + F_EBX], ax
        mov ax, [v86_slave_base + KERNEL_LINEAR]
        mov [ebp + F_ECX], ax
        ret

vcpi_set_pics:
        mov ax, [ebp + F_EBX]
        mov [v86_master_base + KERNEL_LINEAR], ax
        mov ax, [ebp + F_ECX]
        mov [v86_slave_base + KERNEL_LINEAR], ax
        ret

; ESI = the linear address of the client's CR3, GDTR, IDTR, LDTR, TR and
; entry.  The monitor's stack is left as it is: the next entry from V86
; mode starts at its top again.
vcpi_v86_switch:
        mov esi, [ebp + F_ESI]
        mov eax, [esi + VCPI_SWITCH_CR3]
        mov cr3, eax
        mov eax, [esi + VCPI_SWITCH_GDTR]
        lgdt [eax]
        mov eax, [esi + VCPI_SWITCH_IDTR]
        lidt [eax]
        lldt [esi + VCPI_SWITCH_LDTR]
        mov eax, [esi + VCPI_SWITCH_GDTR]
        mov eax, [eax + 2]              ; the client's GDT
        movzx ebx, word [esi + VCPI_SWITCH_TR]
        and ebx, ~7
        and byte [eax + ebx + 5], ~DESC_TSS_BUSY
        ltr [esi + VCPI_SWITCH_TR]
        jmp far [esi + VCPI_SWITCH_EIP]

; From protected mode: a far call to here from a 32-bit segment, AX the
; function.  DE0Ch does not return.
vcpi_protected_entry:
        cmp ax, VCPI_SWITCH
        je vcpi_to_v86
        push ds
        push ecx
        mov cx, cs
        add cx, 2 * DESC_BYTES          ; the third descriptor: all of memory
        mov ds, cx
        cmp ax, VCPI_FREE_PAGES
        jne .allocate
        call vcpi_free_pages
        xor ah, ah
        jmp .done
.allocate:
        cmp ax, VCPI_ALLOCATE_PAGE
        jne .free
        call vcpi_allocate
        jmp .done
.free:  cmp ax, VCPI_FREE_PAGE
        jne .other
        call vcpi_free
        jmp .done
.other: mov ah, VCPI_ERR_UNSUPPORTED
.done:  pop ecx
        pop ds
        retf

; Interrupts disabled, SS:ESP in the first MB: a return address (8 bytes)
; then EIP, CS, EFLAGS, ESP, SS, ES, DS, FS, GS for V86 mode.
vcpi_to_v86:
        mov ax, cs
        add ax, 2 * DESC_BYTES
        mov ds, ax
        mov eax, V86_PAGE_DIRECTORY
        mov cr3, eax
        lgdt [v86_gdtr + KERNEL_LINEAR]
        lidt [v86_idtr + KERNEL_LINEAR]
        xor eax, eax
        lldt ax
        and byte [v86_gdt + V86_TSS_SELECTOR + 5 + KERNEL_LINEAR], ~DESC_TSS_BUSY
        mov ax, V86_TSS_SELECTOR
        ltr ax
        add esp, 8
        mov eax, [esp + 8]
        and eax, ~(FLAG_NESTED_TASK | EFLAGS_RF | FLAG_IOPL_3)
        or eax, EFLAGS_VM | FLAG_IOPL_3 | FLAG_RESERVED_1
        mov [esp + 8], eax
        iretd

; The pool, DS = all of memory.  EDX = the free pages.
vcpi_free_pages:
        push eax
        push ecx
        push esi
        call vcpi_pool_pages
        xor edx, edx
        mov esi, V86_PAGE_MAP
.next:  jecxz .done
        lodsb
        dec ecx
        test al, al
        jnz .next
        inc edx
        jmp .next
.done:  pop esi
        pop ecx
        pop eax
        ret

; A page: EDX its physical address, AH = 0; or AH = 88h, none left.
vcpi_allocate:
        push ecx
        push edi
        push eax
        call vcpi_pool_pages
        mov edi, V86_PAGE_MAP
        xor eax, eax
        jecxz .none
        push es
        push ds
        pop es
        repne scasb
        pop es
        jne .none
        mov byte [edi - 1], 1
        inc dword [vcpi_pages_used + KERNEL_LINEAR]
        lea edx, [edi - 1 - V86_PAGE_MAP]
        shl edx, PAGE_SHIFT
        add edx, V86_POOL_FIRST
        pop eax
        xor ah, ah
        jmp .done
.none:  pop eax
        mov ah, VCPI_ERR_NO_PAGES
.done:  pop edi
        pop ecx
        ret

; Frees the page at EDX: AH = 0, or 8Ah when it is not one in use.
vcpi_free:
        push ecx
        push edx
        mov ah, VCPI_ERR_NOT_ALLOCATED
        test edx, PAGE_BYTES - 1
        jnz .done
        sub edx, V86_POOL_FIRST
        jb .done
        shr edx, PAGE_SHIFT
        call vcpi_pool_pages
        cmp edx, ecx
        jae .done
        cmp byte [V86_PAGE_MAP + edx], 0
        je .done
        mov byte [V86_PAGE_MAP + edx], 0
        dec dword [vcpi_pages_used + KERNEL_LINEAR]
        xor ah, ah
.done:  pop edx
        pop ecx
        ret

; ECX = the pages of the pool.
vcpi_pool_pages:
        mov ecx, [v86_pool_end + KERNEL_LINEAR]
        sub ecx, V86_POOL_FIRST
        shr ecx, PAGE_SHIFT
        ret

        bits 16

vcpi_pages_used dd 0

; The report's line in V86 mode with VCPI: "VCPI pages in use: N", the
; pages clients hold after the program (none, when each gave its own back).
report_vcpi_pages:
        cmp byte [v86_vcpi], 0
        je .done
        mov si, msg_vcpi_pages
        call text
        mov eax, [vcpi_pages_used]
        call text_decimal
        call text_newline
.done:  ret

msg_vcpi_pages  db "VCPI pages in use: ", 0

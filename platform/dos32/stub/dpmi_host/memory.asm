; INT 31h functions 0500h-0503h: memory blocks above 1 MB, each reached by
; its linear address.  With an XMS driver each block is an extended memory
; block of its own, locked for its address; without one the host hands out
; the memory INT 15h 88h reported at the mode switch (priv.own_end), from
; HOST_OWN_START on (priv.own_start; under VCPI the server's pages,
; vcpi.asm), in whole pages, first fit.  The handle of block i of
; the table (priv.mem_*) is SI:DI = 0:i+1.  0503h resizes a block in
; place where it can, else moves it: a new one, the contents copied, the
; old one freed.  The end (exit.asm) gives every XMS block back.

HOST_EXTENDED_START     equ 100000h ; 1 MB
HOST_OWN_START          equ 110000h ; past the HMA, which DOS may use without XMS
HOST_KB_SHIFT           equ 10
HOST_XMS_MAX_BYTES      equ 0FFFFh << HOST_KB_SHIFT ; the most XMS function 09h takes

        bits 32

; An XMS call through real mode: AX, BX and DX in and out.
host_xms:
        call host_clear_call
        mov [priv.rm_call + RMC_EAX], ax
        mov [priv.rm_call + RMC_EBX], bx
        mov [priv.rm_call + RMC_EDX], dx
        call .trip
        mov ax, [priv.rm_call + RMC_EAX]
        mov bx, [priv.rm_call + RMC_EBX]
        mov dx, [priv.rm_call + RMC_EDX]
        ret
.trip:  pushad
        mov word [priv.rm_target], host_rm_xms
        mov [priv.pm_esp], esp
        jmp host_to_real

        bits 16
host_rm_xms:
        mov ax, [priv.rm_call + RMC_EAX]
        mov bx, [priv.rm_call + RMC_EBX]
        mov dx, [priv.rm_call + RMC_EDX]
        push ds
        call far [priv.xms_entry]
        pop ds
        mov [priv.rm_call + RMC_EAX], ax
        mov [priv.rm_call + RMC_EBX], bx
        mov [priv.rm_call + RMC_EDX], dx
        jmp host_to_pm

; At the end, in real mode: every XMS block unlocked and freed.
host_rm_free_blocks:
        cmp byte [priv.xms_blocks], 0
        je .done
        xor si, si
.block: mov bx, si
        shl bx, 2
        cmp dword [priv.mem_bytes + bx], 0
        je .next
        shr bx, 1
        mov dx, [priv.mem_xms + bx]
        push dx
        mov ah, XMS_UNLOCK
        call far [priv.xms_entry]
        pop dx
        mov ah, XMS_FREE
        call far [priv.xms_entry]
.next:  inc si
        cmp si, HOST_MEMORY_BLOCKS
        jb .block
.done:  ret

        bits 32

; EDX bytes rounded up to pages, in EDX; carry set when that overflows.
host_pages:
        add edx, DPMI_PAGE_BYTES - 1
        jc .done
        and edx, -DPMI_PAGE_BYTES
.done:  ret

; Without XMS: carry clear when EDX bytes (a page multiple, not 0) from
; ESI lie below priv.own_end and clear of every block.  Registers kept.
host_own_free_at:
        push ebx
        push edi
        mov edi, esi
        add edi, edx                    ; [ESI, EDI): the place tried
        jc .taken
        cmp edi, [priv.own_end]
        ja .taken
        xor ebx, ebx
.block: cmp dword [priv.mem_bytes + ebx * 4], 0
        je .clear
        cmp [priv.mem_base + ebx * 4], edi
        jae .clear
        push edx
        mov edx, [priv.mem_bytes + ebx * 4]
        call host_pages
        add edx, [priv.mem_base + ebx * 4]
        cmp edx, esi
        pop edx
        ja .taken                       ; that block reaches into it
.clear: inc ebx
        cmp ebx, HOST_MEMORY_BLOCKS
        jb .block
        clc
        jmp .done
.taken: stc
.done:  pop edi
        pop ebx
        ret

; Without XMS: the lowest address from priv.own_start on where EDX bytes (a
; page multiple, not 0) fit between the blocks, in EAX; carry set when
; nowhere.  Candidates are the start and every block's end.
host_own_fit:
        push ecx
        push esi
        or eax, -1                      ; the best so far: none
        mov ecx, -1                     ; -1: the start, then each block
.candidate:
        mov esi, [priv.own_start]
        cmp ecx, -1
        je .try
        cmp dword [priv.mem_bytes + ecx * 4], 0
        je .next
        push edx
        mov edx, [priv.mem_bytes + ecx * 4]
        call host_pages
        mov esi, [priv.mem_base + ecx * 4]
        add esi, edx
        pop edx
.try:   call host_own_free_at
        jc .next
        cmp esi, eax
        jae .next
        mov eax, esi
.next:  inc ecx
        cmp ecx, HOST_MEMORY_BLOCKS
        jb .candidate
        cmp eax, -1                     ; carry set unless EAX is still -1
        cmc
        pop esi
        pop ecx
        ret

; A new block of ECX bytes (not 0): EBX = its entry, carry clear; or
; carry set and AX = the error.  ECX is kept.
host_memory_take:
        push esi
        push edx
        xor esi, esi
.entry: cmp dword [priv.mem_bytes + esi * 4], 0
        je .found
        inc esi
        cmp esi, HOST_MEMORY_BLOCKS
        jb .entry
        mov ax, DPMI_ERR_NO_HANDLE
        jmp .fail
.found: cmp byte [priv.xms_blocks], 0
        je .own
        cmp ecx, HOST_XMS_MAX_BYTES
        ja .no_memory
        lea edx, [ecx + (1 << HOST_KB_SHIFT) - 1]
        shr edx, HOST_KB_SHIFT
        mov ax, XMS_ALLOCATE << 8
        call host_xms
        cmp ax, 1
        jne .xms_error
        mov [priv.mem_xms + esi * 2], dx
        mov ax, XMS_LOCK << 8
        call host_xms
        cmp ax, 1
        je .locked
        mov dx, [priv.mem_xms + esi * 2]
        mov ax, XMS_FREE << 8
        call host_xms
        jmp .no_memory
.locked:
        shl edx, 16
        mov dx, bx
        mov [priv.mem_base + esi * 4], edx
        jmp .taken
.xms_error:
        cmp bl, XMS_ERR_NO_HANDLES
        jne .no_memory
        mov ax, DPMI_ERR_NO_HANDLE
        jmp .fail
.own:   mov edx, ecx
        call host_pages
        jc .no_memory
        call host_own_fit
        jc .no_memory
        mov [priv.mem_base + esi * 4], eax
.taken: mov [priv.mem_bytes + esi * 4], ecx
        mov ebx, esi
        pop edx
        pop esi
        clc
        ret
.no_memory:
        mov ax, DPMI_ERR_NO_PHYSICAL_MEMORY
.fail:  pop edx
        pop esi
        stc
        ret

; Gives block EBX back.  General registers kept.
host_memory_release:
        cmp byte [priv.xms_blocks], 0
        je .clear
        pushad
        mov dx, [priv.mem_xms + ebx * 2]
        push edx
        mov ax, XMS_UNLOCK << 8
        call host_xms
        pop edx
        mov ax, XMS_FREE << 8
        call host_xms
        popad
.clear: mov dword [priv.mem_bytes + ebx * 4], 0
        ret

; The block of the frame's SI:DI in EBX; carry set when it is none.
host_memory_handle:
        cmp word [ebp + F_ESI], 0
        jne .bad
        movzx ebx, word [ebp + F_EDI]
        dec ebx
        cmp ebx, HOST_MEMORY_BLOCKS
        jae .bad
        cmp dword [priv.mem_bytes + ebx * 4], 0
        je .bad
        clc
        ret
.bad:   stc
        ret

; The frame's BX:CX in ECX.
%macro BX_CX 0
        mov ecx, [ebp + F_EBX - 2]      ; BX in the high word
        mov cx, [ebp + F_ECX]
%endmacro

; 0501h: BX:CX bytes -> BX:CX = linear address, SI:DI = handle.
host_allocate_memory:
        BX_CX
        test ecx, ecx
        jz host_invalid_value
        call host_memory_take
        jc host_fail
; Block EBX's address and handle to the client.
host_memory_answer:
        mov eax, [priv.mem_base + ebx * 4]
        mov [ebp + F_ECX], ax
        shr eax, 16
        mov [ebp + F_EBX], ax
        mov word [ebp + F_ESI], 0
        lea eax, [ebx + 1]
        mov [ebp + F_EDI], ax
        jmp host_ok

; 0502h: SI:DI.
host_free_memory:
        call host_memory_handle
        jc host_invalid_handle
        call host_memory_release
        jmp host_ok

; 0503h: BX:CX bytes, SI:DI -> as 0501h.  In place where it can: XMS
; function 0Fh (which may move the block itself; unlocked for it), or the
; free pages after the block; else moved.
host_resize_memory:
        call host_memory_handle
        jc host_invalid_handle
        BX_CX
        test ecx, ecx
        jz host_invalid_value
        cmp byte [priv.xms_blocks], 0
        je .own
        cmp ecx, HOST_XMS_MAX_BYTES
        ja .move
        mov esi, ebx
        mov dx, [priv.mem_xms + esi * 2]
        mov ax, XMS_UNLOCK << 8
        call host_xms
        lea ebx, [ecx + (1 << HOST_KB_SHIFT) - 1]
        shr ebx, HOST_KB_SHIFT
        mov dx, [priv.mem_xms + esi * 2]
        mov ax, XMS_REALLOCATE << 8
        call host_xms
        mov edi, eax
        mov dx, [priv.mem_xms + esi * 2]
        mov ax, XMS_LOCK << 8
        call host_xms
        shl edx, 16
        mov dx, bx
        mov [priv.mem_base + esi * 4], edx
        mov ebx, esi
        cmp di, 1
        jne .move                       ; not reallocated: as it was, locked again
        jmp .resized
.own:   mov edx, ecx
        call host_pages
        jc .move
        mov esi, [priv.mem_base + ebx * 4]
        push dword [priv.mem_bytes + ebx * 4]
        mov dword [priv.mem_bytes + ebx * 4], 0
        call host_own_free_at
        pop dword [priv.mem_bytes + ebx * 4]
        jc .move
.resized:
        mov [priv.mem_bytes + ebx * 4], ecx
        jmp host_memory_answer
.move:  mov edx, ebx
        call host_memory_take
        jc host_fail
        cmp ecx, [priv.mem_bytes + edx * 4]
        jbe .copy
        mov ecx, [priv.mem_bytes + edx * 4]
.copy:  mov esi, [priv.mem_base + edx * 4]
        mov edi, [priv.mem_base + ebx * 4]
        push ds
        push es
        mov ax, SEL_FLAT
        mov ds, ax
        mov es, ax
        mov eax, ecx
        shr ecx, 2
        rep movsd
        mov ecx, eax
        and ecx, 3
        rep movsb
        pop es
        pop ds
        xchg ebx, edx
        call host_memory_release
        mov ebx, edx
        jmp host_memory_answer

host_invalid_handle:
        mov ax, DPMI_ERR_INVALID_HANDLE
        jmp host_fail

; 0500h: ES:EDI, DPMI_MEMORY_INFO_BYTES -> the largest block, in bytes and
; pages, the free pages and, without XMS, all the pages there are; the
; rest DPMI_INFO_UNKNOWN.
host_memory_info:
        mov ax, [ebp + F_ES]
        mov edi, [ebp + F_EDI]
        mov ecx, DPMI_MEMORY_INFO_BYTES
        call host_client_buffer
        jc host_fail
        cmp byte [priv.xms_blocks], 0
        je .own
        mov ax, XMS_QUERY_FREE << 8
        call host_xms
        movzx eax, ax
        shl eax, HOST_KB_SHIFT          ; EAX = largest, bytes
        movzx ecx, dx
        shr ecx, DPMI_PAGE_SHIFT - HOST_KB_SHIFT ; ECX = free pages
        or edx, -1                      ; EDX = all pages: unknown
        jmp .fill
.own:   ; The largest: the most pages that still fit, by halving.
        xor ebx, ebx                    ; fits
        mov esi, [priv.own_end]
        sub esi, [priv.own_start]
        jbe .none
        shr esi, DPMI_PAGE_SHIFT
        inc esi                         ; does not fit
.halve: lea ecx, [ebx + 1]
        cmp ecx, esi
        jae .largest
        lea ecx, [ebx + esi]
        shr ecx, 1
        mov edx, ecx
        shl edx, DPMI_PAGE_SHIFT
        call host_own_fit
        jc .less
        mov ebx, ecx
        jmp .halve
.less:  mov esi, ecx
        jmp .halve
.none:  xor esi, esi
.largest:
        mov eax, ebx
        shl eax, DPMI_PAGE_SHIFT
        ; Free: all there is less every block.
        mov ecx, [priv.own_end]
        sub ecx, [priv.own_start]
        jae .total
        xor ecx, ecx
.total: push ecx
        xor ebx, ebx
.used:  cmp dword [priv.mem_bytes + ebx * 4], 0
        je .unused
        mov edx, [priv.mem_bytes + ebx * 4]
        call host_pages
        sub ecx, edx
.unused:
        inc ebx
        cmp ebx, HOST_MEMORY_BLOCKS
        jb .used
        pop edx
        shr ecx, DPMI_PAGE_SHIFT
        shr edx, DPMI_PAGE_SHIFT
.fill:  push eax
        mov es, [ebp + F_ES]
        mov edi, [ebp + F_EDI]
        mov ebx, edi
        mov eax, DPMI_INFO_UNKNOWN
        push ecx
        mov ecx, DPMI_MEMORY_INFO_BYTES / 4
        rep stosd
        pop ecx
        pop eax
        mov [es:ebx + DPMI_INFO_LARGEST_BYTES], eax
        shr eax, DPMI_PAGE_SHIFT
        mov [es:ebx + DPMI_INFO_MAX_UNLOCKED_PAGES], eax
        mov [es:ebx + DPMI_INFO_MAX_LOCKED_PAGES], eax
        mov [es:ebx + DPMI_INFO_FREE_PAGES], ecx
        mov [es:ebx + DPMI_INFO_PHYSICAL_PAGES], edx
        mov ax, SEL_DATA
        mov es, ax
        jmp host_ok

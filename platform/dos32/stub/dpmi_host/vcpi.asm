; The host under a VCPI server: DOS in virtual-8086 mode, as an EMM386-type
; memory manager runs it, with the server offering VCPI (INT 67h DE00h).
; The host then pages: at the mode switch it takes a page directory and
; page tables in a DOS block of their own, the server's table of the first
; 4 MB (DE01h, with its three descriptors at SEL_VCPI), and every free
; 4 KB page of the server's (DE03h, DE04h; as many as HOST_VCPI_TABLES
; tables map at most), one after another from HOST_VCPI_LINEAR on: the memory 0500h-0503h hand out, as
; the host's own (memory.asm).  Every switch between the modes is DE0Ch:
; up from V86 mode with the host's CR3, GDT, IDT, LDT and TSS
; (priv.vcpi_switch), down through the server's entry point with the V86
; registers on the ring-0 stack.  CR0.AM and CR0.NE are cleared and put
; back in protected mode, where level 0 may.  At the end every page goes
; back (DE05h) and the tables' block to DOS.  The PICs must be where the
; BIOS put them (DE0Ah), as the host's IRQ vectors expect.

HOST_VCPI_TABLES        equ 12          ; 48 MB for the client at most: with the
                                        ; directory, the first 4 MB's, the spare
                                        ; ones and the alignment, 68 KB
HOST_VCPI_LINEAR        equ 400000h     ; past the server's first 4 MB
HOST_PAGE_PARAS         equ DPMI_PAGE_BYTES >> PARAGRAPH_SHIFT
HOST_VCPI_PAGE_ENTRIES  equ DPMI_PAGE_BYTES / 4
HOST_VCPI_TABLE_SHIFT   equ 10          ; entries per table, as a shift
HOST_VCPI_FIXED_PAGES   equ 3           ; the directory, the first 4 MB's, alignment
HOST_VCPI_SLOT_SHIFT    equ 22          ; 4 MB: a directory entry's
HOST_PTE_DEVICE         equ HOST_PTE_USER | 10h ; ... and not cached: a device's memory
HOST_PTE_USER           equ 7           ; present, writable, level 3

        bits 16

; Carry clear when a VCPI server answers: an EMM driver (its name at
; 000Ah of INT 67h's segment) whose DE00h succeeds.  Real or V86 mode;
; AX, BX, CX, SI, DI lost.
host_vcpi_present:
        push ds
        push es
        xor ax, ax
        mov ds, ax
        les di, [INT_EMS * IVT_ENTRY_BYTES]
        mov ax, es
        test ax, ax
        jz .absent
        push cs
        pop ds
        mov si, host_emm_name
        mov di, EMS_DEVICE_NAME_AT
        mov cx, 8
        cld
        repe cmpsb
        jne .absent
        mov ax, VCPI_PRESENT
        int INT_EMS
        test ah, ah
        jnz .absent
        clc
        jmp .done
.absent:
        stc
.done:  pop es
        pop ds
        ret

host_emm_name   db "EMMXXXX0"

; At the mode switch in V86 mode, DS = ES = the private block: the tables,
; the interface, the pages.  Carry set (host_refusal says why) when the
; server cannot be used; nothing is then kept.
host_vcpi_start:
        push es
        mov word [cs:host_refusal], host_msg_vcpi
        call host_vcpi_present
        jc .done
        mov ax, VCPI_GET_PIC_VECTORS
        int INT_EMS
        test ah, ah
        jnz .refuse
        cmp bx, PIC1_VECTOR_BASE
        jne .pics
        cmp cx, PIC2_VECTOR_BASE
        jne .pics
        ; The block: the directory, the first 4 MB's table, a table per
        ; 4 MB of the free pages, page aligned.
        mov ax, VCPI_FREE_PAGES
        int INT_EMS
        test ah, ah
        jnz .refuse
        cmp edx, HOST_VCPI_TABLES * HOST_VCPI_PAGE_ENTRIES
        jbe .want
        mov edx, HOST_VCPI_TABLES * HOST_VCPI_PAGE_ENTRIES
.want:  mov [priv.vcpi_pages], edx
        add dx, HOST_VCPI_PAGE_ENTRIES - 1
        shr dx, HOST_VCPI_TABLE_SHIFT
        mov [priv.vcpi_table_count], dx
        lea bx, [edx + HOST_VCPI_FIXED_PAGES + HOST_VCPI_MAP_TABLES]
        shl bx, DPMI_PAGE_SHIFT - PARAGRAPH_SHIFT
        mov ah, DOS_ALLOCATE
        int INT_DOS
        mov word [cs:host_refusal], host_msg_vcpi_memory
        jc .done
        mov [priv.vcpi_block], ax
        add ax, HOST_PAGE_PARAS - 1
        and ax, -HOST_PAGE_PARAS
        mov [priv.vcpi_tables], ax
        mov es, ax
        xor di, di
        xor eax, eax
        mov cx, [priv.vcpi_table_count]
        add cx, HOST_VCPI_FIXED_PAGES - 1
        shl cx, HOST_VCPI_TABLE_SHIFT
        cld
        rep stosd

        ; The server's interface: its first 4 MB after the directory.
        mov ax, es
        add ax, HOST_PAGE_PARAS
        mov es, ax
        xor di, di
        mov si, priv.gdt + SEL_VCPI
        mov ax, VCPI_GET_INTERFACE
        int INT_EMS
        test ah, ah
        jnz .free_block
        mov [priv.vcpi_entry], ebx
        mov word [priv.vcpi_entry + 4], SEL_VCPI

        ; The directory: that table, then the client's.
        mov es, [priv.vcpi_tables]
        mov ax, es
        call host_vcpi_physical
        jc .free_block
        mov [priv.vcpi_switch + VCPI_SWITCH_CR3], edx
        xor di, di
        mov cx, [priv.vcpi_table_count]
        inc cx
.table: add ax, HOST_PAGE_PARAS
        call host_vcpi_physical
        jc .free_block
        or dl, HOST_PTE_USER
        mov [es:di], edx
        add di, 4
        loop .table
        mov cx, HOST_VCPI_MAP_TABLES    ; the spare tables' addresses, for 0800h
        xor di, di
.spare: add ax, HOST_PAGE_PARAS
        call host_vcpi_physical
        jc .free_block
        mov [priv.vcpi_map_physical + di], edx
        add di, 4
        loop .spare

        ; The pages, for as long as the server has them.
        mov ax, es
        add ax, 2 * HOST_PAGE_PARAS
        mov es, ax
        xor di, di
        xor esi, esi
.page:  cmp esi, [priv.vcpi_pages]
        jae .pages                      ; the tables are full
        mov ax, VCPI_ALLOCATE_PAGE
        int INT_EMS
        test ah, ah
        jnz .pages
        or dl, HOST_PTE_USER
        mov [es:di], edx
        add di, 4
        inc esi
        jmp .page
.pages: mov [priv.vcpi_pages], esi
        mov dword [priv.own_start], HOST_VCPI_LINEAR
        shl esi, DPMI_PAGE_SHIFT
        add esi, HOST_VCPI_LINEAR
        mov [priv.own_end], esi
        mov byte [priv.xms_blocks], 0   ; XMS's addresses are physical, not ours

        ; DE0Ch's data: the tables above, the host's GDT, IDT, LDT and TSS.
        movzx eax, word [cs:host_private_seg]
        shl eax, PARAGRAPH_SHIFT
        lea edx, [eax + priv.gdtr]
        mov [priv.vcpi_switch + VCPI_SWITCH_GDTR], edx
        lea edx, [eax + priv.pm_idtr]
        mov [priv.vcpi_switch + VCPI_SWITCH_IDTR], edx
        mov word [priv.vcpi_switch + VCPI_SWITCH_LDTR], SEL_LDT
        mov word [priv.vcpi_switch + VCPI_SWITCH_TR], SEL_TSS
        mov word [priv.vcpi_switch + VCPI_SWITCH_CS], SEL_CODE32
        lea edx, [eax + priv.vcpi_switch]
        mov [priv.vcpi_switch_at], edx
        mov byte [priv.vcpi], 1
        mov word [cs:host_refusal], 0
        clc
        jmp .done
.pics:  mov word [cs:host_refusal], host_msg_vcpi_pics
        jmp .refuse
.free_block:
        mov es, [priv.vcpi_block]
        mov ah, DOS_FREE
        int INT_DOS
.refuse:
        stc
.done:  pop es
        ret

; EDX = the physical address of the page at segment AX (page aligned).
; Carry set when the server does not say.
host_vcpi_physical:
        push ax
        push cx
        mov cx, ax
        shr cx, DPMI_PAGE_SHIFT - PARAGRAPH_SHIFT
        mov ax, VCPI_PHYSICAL_ADDRESS
        int INT_EMS
        test ah, ah
        pop cx
        pop ax
        jz .done
        stc
.done:  ret

; Up to protected mode through DE0Ch, at the entry BX of SEL_CODE32.
; Interrupts off; never returns.
host_vcpi_up:
        movzx ebx, bx
        mov [priv.vcpi_switch + VCPI_SWITCH_EIP], ebx
        mov esi, [priv.vcpi_switch_at]
        mov ax, VCPI_SWITCH
        int INT_EMS
        ; Not reached: the server goes on at the entry.

; At the end, in V86 mode: every page back to the server, the tables'
; block to DOS.
host_vcpi_end:
        cmp byte [priv.vcpi], 0
        je .done
        push es
        mov ax, [priv.vcpi_tables]
        add ax, 2 * HOST_PAGE_PARAS
        mov es, ax
        xor di, di
        mov cx, [priv.vcpi_pages]
        jcxz .pages
.page:  mov edx, [es:di]
        and dx, ~(DPMI_PAGE_BYTES - 1)
        mov ax, VCPI_FREE_PAGE
        int INT_EMS
        add di, 4
        loop .page
.pages: mov es, [priv.vcpi_block]
        mov ah, DOS_FREE
        int INT_DOS
        pop es
.done:  ret

; 0800h under VCPI, in protected mode: the region from EAX to EDX (its
; last byte) mapped to itself.  Below 4 MB the server's table has it so;
; above, each 4 MB slot it touches gets one of the spare tables, filled
; one to one, unless it has one already.  Carry set when a slot is the
; client's memory or no spare table is left.  Registers kept.
        bits 32
host_vcpi_map:
        pushad
        push es
        cmp edx, HOST_VCPI_LINEAR
        cmc
        jnc .done                       ; below: the server's table has it
        mov bx, SEL_FLAT
        mov es, bx
        movzx ebx, word [priv.vcpi_tables]
        shl ebx, PARAGRAPH_SHIFT        ; EBX = the directory
        shr eax, HOST_VCPI_SLOT_SHIFT
        shr edx, HOST_VCPI_SLOT_SHIFT
        movzx ecx, word [priv.vcpi_table_count]
        inc ecx                         ; the slots of the first 4 MB and the client's
.slot:  cmp eax, ecx
        jb .refuse
        test byte [es:ebx + eax * 4], 1
        jnz .next                       ; mapped for an earlier 0800h
        movzx edi, byte [priv.vcpi_maps]
        cmp edi, HOST_VCPI_MAP_TABLES
        jae .refuse
        inc byte [priv.vcpi_maps]
        add edi, ecx
        inc edi                         ; past the directory
        shl edi, DPMI_PAGE_SHIFT
        add edi, ebx                    ; EDI = the spare table
        push eax
        push ecx
        push edi
        mov esi, eax
        shl esi, HOST_VCPI_SLOT_SHIFT
        or esi, HOST_PTE_DEVICE
        mov ecx, HOST_VCPI_PAGE_ENTRIES
.entry: mov [es:edi], esi
        add edi, 4
        add esi, DPMI_PAGE_BYTES
        loop .entry
        pop edi
        pop ecx
        pop eax
        movzx esi, byte [priv.vcpi_maps]
        mov esi, [priv.vcpi_map_physical + esi * 4 - 4]
        or esi, HOST_PTE_USER
        mov [es:ebx + eax * 4], esi
.next:  inc eax
        cmp eax, edx
        jbe .slot
        mov eax, cr3
        mov cr3, eax                    ; the new entries seen
        clc
        jmp .done
.refuse:
        stc
.done:  pop es
        popad
        ret
        bits 16

host_msg_vcpi           db "the processor is in virtual 8086 mode and no VCPI or DPMI server answers", 0
host_msg_vcpi_pics      db "the VCPI server moved the interrupt controllers' vectors", 0
host_msg_vcpi_memory    db "not enough conventional memory for the page tables", 0

        bits 32

; Down to V86 mode through the server's entry point, to host_to_real's
; real-mode side: DS = ES = FS = GS = SS = the private block, SP at its
; real-mode stack's top, interrupts off.  DS = SEL_DATA.
host_vcpi_down:
        movzx eax, word [cs:host_private_seg]
        push eax                        ; GS
        push eax                        ; FS
        push eax                        ; DS
        push eax                        ; ES
        push eax                        ; SS
        push dword priv.rm_top          ; ESP
        push dword FLAG_RESERVED_1      ; EFLAGS
        movzx eax, word [priv.host_seg]
        push eax                        ; CS
        push dword host_to_real.real    ; EIP
        mov ax, VCPI_SWITCH
        call far [priv.vcpi_entry]
        ; Not reached: the server goes on in V86 mode.

; In protected mode, at the mode switch: CR0.AM and CR0.NE kept for the
; end and cleared.  EAX lost.
host_vcpi_cr0_clear:
        mov eax, cr0
        mov [priv.cr0_as_found], eax
        and eax, ~(CR0_AM | CR0_NE)
        mov cr0, eax
        ret

; ... and at the end, before the last trip down.
host_vcpi_cr0_restore:
        push eax
        push edx
        mov eax, cr0
        and eax, ~(CR0_AM | CR0_NE)
        mov edx, [priv.cr0_as_found]
        and edx, CR0_AM | CR0_NE
        or eax, edx
        mov cr0, eax
        pop edx
        pop eax
        ret

; Switching between the modes.  host_entry is the entry a client calls far
; from real mode: it builds the GDT, IDT and TSS in the private block and
; the client's first descriptors, saves what the end restores (exit.asm),
; and goes up to protected mode, where host_entry_pm IRETs to the client.
; host_to_real and host_to_pm take the host down to real mode and back;
; host_real_call runs a real-mode interrupt with the registers in rm_call
; on the way, and host_clear_call empties rm_call for it.

        bits 16

; The NMI masked and unmasked again around a mode switch: from the first
; LIDT or LGDT until the new mode's segments and stack are loaded, an NMI
; would find a table that does not fit the mode.  Writing the CMOS index
; port selects a register too; status register D is left selected.  The
; port cannot be read, so the mask is not put back but cleared: DOS runs
; with the NMI unmasked, as the BIOS leaves it.  AL is lost.
%macro NMI_MASK 0
        mov al, CMOS_NMI_MASKED | CMOS_STATUS_D
        out CMOS_INDEX, al
%endmacro
%macro NMI_UNMASK 0
        mov al, CMOS_STATUS_D
        out CMOS_INDEX, al
%endmacro

; Stores a descriptor at ES:EDI: EAX = base, EDX = limit in bytes (page
; granular above 1 MB, the low 12 bits then ignored), CL = access byte,
; CH = 386 extension bits.  Assembled for both modes.
%macro PUT_DESCRIPTOR 0
        cmp edx, DESC_BYTE_LIMIT_MAX
        jbe %%bytes
        shr edx, 12
        or ch, DESC_GRANULAR
%%bytes:
        mov [es:edi], dx
        mov [es:edi + 2], ax
        shr eax, 16
        mov [es:edi + 4], al
        mov [es:edi + 7], ah
        mov [es:edi + 5], cl
        shr edx, 16
        and dl, 0Fh
        or dl, ch
        mov [es:edi + 6], dl
        ret
%endmacro

host_put_descriptor16:
        PUT_DESCRIPTOR

; Makes an LDT entry for the client at the mode switch: EAX = base,
; EDX = limit, CL = access, CH = extension, BX = LDT index.  Returns the
; selector in AX.  ES = private block.
host_make_client16:
        push edi
        movzx edi, bx
        mov byte [es:priv.kind + edi], KIND_CLIENT
        shl edi, SELECTOR_INDEX_SHIFT
        add edi, priv.ldt
        call host_put_descriptor16
        pop edi
        mov ax, bx
        shl ax, SELECTOR_INDEX_SHIFT
        or ax, HOST_RPL
        inc bx
        ret

; The mode switch entry, called far from real mode with AX = flags and
; ES = the private block.  Returns in protected mode with CS, DS and SS
; selecting the caller's real-mode segments, ES its PSP (256 bytes), FS and
; GS zero, the other registers as they were, and carry clear; or in real
; mode with carry set when it cannot serve the caller (a 16-bit client, a
; client already running, or A20 that cannot be enabled, which
; host_refusal then names).
host_entry:
        pushf
        mov word [cs:host_refusal], 0
        test al, DPMI_CLIENT_32BIT
        jz .refuse
        cmp byte [cs:host_active], 0
        jne .refuse
        cli
        pushad
        push ds
        push es

        ; The caller's registers, flags and return address, on its stack.
        mov bp, sp
        mov [cs:host_private_seg], es
        cld
        xor di, di
        mov cx, HOST_PRIVATE_PARAS << (PARAGRAPH_SHIFT - 1)
        xor ax, ax
        rep stosw
        push ss
        pop ds
        lea si, [bp + 4]
        mov di, priv.entry_regs
        mov cx, 16
        rep movsw
        mov ax, [bp + 4 + 32]
        mov [es:priv.client_flags], ax
        mov ax, [bp + 4 + 32 + 2]
        mov [es:priv.client_ip], ax
        mov bx, [bp + 4 + 32 + 4]       ; caller's CS
        push es
        pop ds                          ; DS = private block from here on
        mov [priv.host_seg], cs

        ; A20 on (a20.asm); refused when it stays off.
        call host_a20_enable
        jc .refuse_restore

        ; Without XMS, the memory above 1 MB is the host's to hand out (memory.asm).
        mov dword [priv.own_start], HOST_OWN_START
        cmp dword [priv.xms_entry], 0
        jne .own_done
        mov ah, SYSTEM_EXTENDED_MEMORY
        int INT_SYSTEM
        jnc .own_kb
        xor ax, ax
.own_kb:
        movzx eax, ax
        shl eax, HOST_KB_SHIFT
        add eax, HOST_EXTENDED_START
        mov [priv.own_end], eax
.own_done:
        ; In V86 mode, the VCPI server's way (vcpi.asm).
        smsw ax
        test al, CR0_PE
        jz .real_mode
        call host_vcpi_start
        jc .refuse_a20_restore
.real_mode:

        ; GDT.
        movzx eax, word [priv.host_seg]
        shl eax, PARAGRAPH_SHIFT
        mov esi, eax                    ; ESI = linear base of the host code
        movzx ebx, word [cs:host_private_seg]
        shl ebx, PARAGRAPH_SHIFT        ; EBX = linear base of the private block
        mov edi, priv.gdt + SEL_CODE32
        mov edx, HOST_REAL_MODE_LIMIT
        mov cx, (DESC_BIG << 8) | DESC_PRESENT | DESC_SEGMENT | DESC_CODE | DESC_READABLE
        call host_put_descriptor16
        mov eax, ebx
        mov edi, priv.gdt + SEL_DATA
        mov edx, priv_size - 1
        mov cx, (DESC_BIG << 8) | DESC_PRESENT | DESC_SEGMENT | DESC_WRITABLE
        call host_put_descriptor16
        mov eax, esi
        mov edi, priv.gdt + SEL_CODE16
        mov edx, HOST_REAL_MODE_LIMIT
        mov cx, DESC_PRESENT | DESC_SEGMENT | DESC_CODE | DESC_READABLE
        call host_put_descriptor16
        mov eax, ebx
        mov edi, priv.gdt + SEL_DATA16
        mov edx, HOST_REAL_MODE_LIMIT
        mov cx, DESC_PRESENT | DESC_SEGMENT | DESC_WRITABLE
        call host_put_descriptor16
        xor eax, eax
        mov edi, priv.gdt + SEL_FLAT
        or edx, -1
        mov cx, (DESC_BIG << 8) | DESC_PRESENT | DESC_SEGMENT | DESC_WRITABLE
        call host_put_descriptor16
        mov eax, esi
        mov edi, priv.gdt + SEL_DEFAULTS
        mov edx, HOST_REAL_MODE_LIMIT
        mov cx, (DESC_BIG << 8) | HOST_CLIENT_CODE
        call host_put_descriptor16
        ; The BIOS data area.  A descriptor put leaves the upper halves of
        ; EAX and EDX 0 (it shifts them down), and EDI's is 0: 16-bit moves.
        mov ax, BDA_SEGMENT << PARAGRAPH_SHIFT
        mov di, priv.gdt + SEL_BIOS_DATA
        mov dx, HOST_REAL_MODE_LIMIT
        mov cx, HOST_CLIENT_DATA
        call host_put_descriptor16
        lea eax, [ebx + priv.exception_stack]
        mov edi, priv.gdt + SEL_EXCEPTION_STACK
        mov edx, HOST_EXCEPTION_STACK_BYTES - 1
        mov cx, (DESC_BIG << 8) | HOST_CLIENT_DATA
        call host_put_descriptor16
        lea eax, [ebx + priv.ldt]
        mov edi, priv.gdt + SEL_LDT
        mov edx, HOST_LDT_ENTRIES * DESC_BYTES - 1
        mov cx, DESC_PRESENT | DESC_TYPE_LDT
        call host_put_descriptor16
        lea eax, [ebx + priv.tss]
        mov edi, priv.gdt + SEL_TSS
        mov edx, HOST_TSS_BYTES - 1
        mov cx, DESC_PRESENT | DESC_TYPE_TSS386
        call host_put_descriptor16
        mov word [priv.gdtr], HOST_GDT_ENTRIES * DESC_BYTES - 1
        lea eax, [ebx + priv.gdt]
        mov [priv.gdtr + 2], eax
        mov word [priv.pm_idtr], HOST_IDT_LIMIT
        lea eax, [ebx + priv.idt]
        mov [priv.pm_idtr + 2], eax
        o32 sidt [priv.rm_idtr]

        ; IDT: a 386 interrupt gate per vector, to its stub.  Software
        ; interrupts may reach vectors 10h and up; 0-0Fh only the CPU.  So
        ; that no CPU exception comes through the gates from 10h up, CR0.AM
        ; and CR0.NE are clear while the client runs: no alignment check
        ; (11h, which pushes an error code), and an x87 error comes on
        ; IRQ 13 rather than as 10h.  12h (machine check) and 13h (SIMD)
        ; need CR4 bits that DOS and the BIOS leave clear.
        mov di, priv.idt
        mov ax, host_int_stubs
        xor cx, cx
.gate:  mov [di], ax
        mov word [di + 2], SEL_CODE32
        mov byte [di + 5], DESC_PRESENT | DESC_GATE_INT386
        cmp cx, HOST_EXCEPTIONS
        jb .gate_dpl0
        or byte [di + 5], HOST_CPL << DESC_DPL_SHIFT
.gate_dpl0:
        add ax, HOST_STUB_BYTES
        add di, DESC_BYTES
        inc cx
        cmp cx, INTERRUPT_VECTORS
        jb .gate

        ; LDT: every entry free (HOST_FREE_ACCESS in the zeroed block), 0
        ; too, which a selector with the LDT bit can still name.  CX is
        ; the count already, as there are as many entries as vectors.
%if HOST_LDT_ENTRIES != INTERRUPT_VECTORS
%error "the LDT's loop below counts its entries in CX"
%endif
        mov di, priv.ldt + DESC_ACCESS_BYTE
.ldt_free:
        mov byte [di], HOST_FREE_ACCESS
        add di, DESC_BYTES
        loop .ldt_free

        ; TSS: the ring-0 stack; no I/O bitmap (IOPL 3 lets the client at the ports).
        mov dword [priv.tss + TSS_ESP0], priv.ring0_top
        mov word [priv.tss + TSS_SS0], SEL_DATA
        mov word [priv.tss + TSS_IOMAP], HOST_TSS_BYTES

        ; The client's first descriptors, past the entries kept for 000Dh.
        mov bx, HOST_SPECIFIC_ENTRIES
        movzx eax, word [bp + 4 + 32 + 4]
        shl eax, PARAGRAPH_SHIFT
        mov edx, HOST_REAL_MODE_LIMIT
        mov cx, HOST_CLIENT_CODE
        call host_make_client16
        mov [priv.client_cs], ax
        movzx eax, word [bp + 2]        ; caller's DS
        shl eax, PARAGRAPH_SHIFT
        mov edx, HOST_REAL_MODE_LIMIT
        mov cx, HOST_CLIENT_DATA
        call host_make_client16
        mov [priv.client_ds], ax
        mov ax, ss
        movzx eax, ax
        shl eax, PARAGRAPH_SHIFT
        mov edx, HOST_REAL_MODE_LIMIT
        mov cx, HOST_CLIENT_DATA
        call host_make_client16
        mov [priv.client_ss], ax
        lea ax, [bp + 4 + 32 + 6]       ; SP once the far return is popped
        mov [priv.client_sp], ax
        push bx
        mov ah, DOS_GET_PSP
        int INT_DOS
        mov [priv.psp_seg], bx
        movzx eax, bx
        pop bx
        shl eax, PARAGRAPH_SHIFT
        mov edx, PSP_BYTES - 1
        mov cx, HOST_CLIENT_DATA
        call host_make_client16
        mov [priv.client_es], ax

        ; The PSP's environment pointer becomes a selector while the client runs.
        push es
        mov es, [priv.psp_seg]
        mov dx, [es:PSP_ENVIRONMENT]
        pop es
        test dx, dx
        jz .env_done
        push es
        mov ax, dx
        dec ax
        mov es, ax
        movzx eax, dx
        mov dx, [es:MCB_PARAGRAPHS]
        pop es
        mov [priv.env_seg], ax
        shl eax, PARAGRAPH_SHIFT
        movzx edx, dx
        shl edx, PARAGRAPH_SHIFT
        dec edx
        mov cx, HOST_CLIENT_DATA
        call host_make_client16
        push es
        mov es, [priv.psp_seg]
        mov [es:PSP_ENVIRONMENT], ax
        pop es
.env_done:

        ; State to restore at the end.
        in al, PIC1_DATA
        mov [priv.pic_masks], al
        in al, PIC2_DATA
        mov [priv.pic_masks + 1], al
        push es
        xor ax, ax
        mov es, ax
        mov eax, [es:INT_DOS_CTRL_C * IVT_ENTRY_BYTES]
        mov [priv.old_int23], eax
        mov eax, [es:INT_DOS_CRITICAL_ERROR * IVT_ENTRY_BYTES]
        mov [priv.old_int24], eax
        mov word [es:INT_DOS_CTRL_C * IVT_ENTRY_BYTES], host_int23
        mov [es:INT_DOS_CTRL_C * IVT_ENTRY_BYTES + 2], cs
        mov word [es:INT_DOS_CRITICAL_ERROR * IVT_ENTRY_BYTES], host_int24
        mov [es:INT_DOS_CRITICAL_ERROR * IVT_ENTRY_BYTES + 2], cs
        pop es
        mov byte [cs:host_active], 1
        inc word [cs:host_clients]

        ; Up into protected mode, with CR0.AM and CR0.NE clear until the
        ; end (the BIOS or an earlier program may have set them).
        cli
        NMI_MASK
        mov bx, host_entry_pm
        cmp byte [priv.vcpi], 0
        jne host_vcpi_up
        o32 lgdt [priv.gdtr]
        o32 lidt [priv.pm_idtr]
        mov eax, cr0
        mov [priv.cr0_as_found], eax
        and eax, ~(CR0_AM | CR0_NE)
        or al, CR0_PE
        mov cr0, eax
        jmp dword SEL_CODE32:host_entry_pm

.refuse_a20_restore:
        call host_a20_restore
.refuse_restore:
        pop es
        pop ds
        popad
.refuse:
        popf
        stc
        retf

        bits 32

; Last step of the mode switch: an IRET to the client at level 3.
host_entry_pm:
        mov ax, SEL_DATA
        mov ds, ax
        mov es, ax
        mov ss, ax
        mov esp, priv.ring0_top
        call host_load_system
        cmp byte [priv.vcpi], 0
        je .cr0_done
        call host_vcpi_cr0_clear
.cr0_done:
        NMI_UNMASK
        movzx eax, word [priv.client_ss]
        push eax
        movzx eax, word [priv.client_sp]
        push eax
        movzx eax, word [priv.client_flags]
        and eax, ~(FLAG_CARRY | FLAG_NESTED_TASK | FLAG_TRAP)
        or eax, FLAG_IOPL_3
        push eax
        movzx eax, word [priv.client_cs]
        push eax
        movzx eax, word [priv.client_ip]
        push eax
        sub esp, RMC_GENERAL_DWORDS * 4
        mov edi, esp
        mov esi, priv.entry_regs
        mov ecx, RMC_GENERAL_DWORDS
        cld
        rep movsd
        mov es, [priv.client_es]
        mov ds, [priv.client_ds]
        popad
        iretd

; ---------------------------------------------------------------------------
; Switching between the modes.
; ---------------------------------------------------------------------------

; Protected mode -> real mode, continuing at host_seg:[rm_target] with
; DS = ES = SS = the private block and SP at the top of its real-mode
; stack.  Interrupts are off and stay off; AX is lost.
        bits 32
host_to_real:
        NMI_MASK
        cmp byte [priv.vcpi], 0
        jne host_vcpi_down
        jmp dword SEL_CODE16:.down
        bits 16
.down:  mov ax, SEL_DATA16
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, ax
        o32 lidt [priv.rm_idtr]
        mov eax, cr0
        and al, ~CR0_PE
        mov cr0, eax
        push word [priv.host_seg]
        push word .real
        retf
.real:  mov ax, [cs:host_private_seg]
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, ax
        mov sp, priv.rm_top
        NMI_UNMASK
        jmp [priv.rm_target]

; Real mode -> protected mode: back on the ring-0 stack at pm_esp, with
; DS = ES = SS = SEL_DATA, FS = GS = 0, the LDT and task register loaded
; again (a trip through real-mode code may have changed them), interrupts
; and the direction flag clear; then the general registers host_real_call
; saved, and RET.
host_to_pm:
        cli
        NMI_MASK
        mov ax, [cs:host_private_seg]
        mov ds, ax
        mov bx, .up
        cmp byte [priv.vcpi], 0
        jne host_vcpi_up
        o32 lgdt [priv.gdtr]
        o32 lidt [priv.pm_idtr]
        mov eax, cr0
        or al, CR0_PE
        mov cr0, eax
        jmp dword SEL_CODE32:.up
        bits 32
.up:    mov ax, SEL_DATA
        mov ds, ax
        mov es, ax
        mov ss, ax
        mov esp, [priv.pm_esp]
        call host_load_system
        NMI_UNMASK
        popad
        ret

; LDTR, TR (the TSS descriptor made available again first), FS = GS = 0,
; EFLAGS = only the reserved bit.
host_load_system:
        mov ax, SEL_LDT
        lldt ax
        and byte [priv.gdt + SEL_TSS + 5], ~DESC_TSS_BUSY
        mov ax, SEL_TSS
        ltr ax
        xor eax, eax
        mov fs, ax
        mov gs, ax
        push byte FLAG_RESERVED_1
        popfd
        ret

; Runs real-mode interrupt [rm_vector] with the registers in rm_call, and
; stores the registers and flags it returns there.  SS:SP of 0 in rm_call
; means the host's own real-mode stack.  General registers are preserved;
; FS and GS come back 0.
host_real_call:
        pushad
        mov word [priv.rm_target], host_rm_call
        mov [priv.pm_esp], esp
        jmp host_to_real

; The same for the real-mode procedure at rm_call's CS:IP, called as
; [rm_how] says (0301h, 0302h): a way of its own, so that the interrupts'
; way takes no longer for it.
host_real_call_procedure:
        pushad
        mov word [priv.rm_target], host_rm_procedure
        mov [priv.pm_esp], esp
        jmp host_to_real

        bits 16
host_rm_procedure:
        mov ax, [priv.rm_call + RMC_SS]
        mov dx, [priv.rm_call + RMC_SP]
        mov cx, ax
        or cx, dx
        jnz .stack
        mov ax, ds
        mov dx, priv.rm_top
.stack: mov ss, ax
        mov sp, dx
        cmp byte [priv.rm_how], RM_FAR_CALL
        je .far
        push word [priv.rm_call + RMC_FLAGS]
.far:   push cs
        push word host_rm_call.back
        push word [priv.rm_call + RMC_CS]
        push word [priv.rm_call + RMC_IP]
        jmp host_rm_call.registers

host_rm_call:
        mov ax, [priv.rm_call + RMC_SS]
        mov dx, [priv.rm_call + RMC_SP]
        mov cx, ax
        or cx, dx
        jnz .stack
        mov ax, ds
        mov dx, priv.rm_top
.stack: mov ss, ax
        mov sp, dx
        ; An interrupt's frame (the block's flags, the return address),
        ; then the handler's address for RETF, then the registers.
        push word [priv.rm_call + RMC_FLAGS]
        push cs
        push word .back
        xor bx, bx
        mov es, bx
        movzx bx, byte [priv.rm_vector]
        shl bx, 2
        push word [es:bx + 2]
        push word [es:bx]
.registers:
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
        retf
.back:  pushf
        push ds
        mov ds, [cs:host_private_seg]
        pop word [priv.rm_call + RMC_DS]
        pop word [priv.rm_call + RMC_FLAGS]
        mov [priv.rm_call + RMC_EDI], edi
        mov [priv.rm_call + RMC_ESI], esi
        mov [priv.rm_call + RMC_EBP], ebp
        mov [priv.rm_call + RMC_EBX], ebx
        mov [priv.rm_call + RMC_EDX], edx
        mov [priv.rm_call + RMC_ECX], ecx
        mov [priv.rm_call + RMC_EAX], eax
        mov [priv.rm_call + RMC_ES], es
        mov [priv.rm_call + RMC_FS], fs
        mov [priv.rm_call + RMC_GS], gs
        jmp host_to_pm

        bits 32

; rm_call all zero, and the host's real-mode stack.
host_clear_call:
        push edi
        push ecx
        push eax
        mov edi, priv.rm_call
        mov ecx, RMC_BYTES
        xor eax, eax
        rep stosb
        pop eax
        pop ecx
        pop edi
        ret

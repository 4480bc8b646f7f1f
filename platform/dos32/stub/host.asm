; The DPMI host of the loader: a DPMI 0.9 host for one 32-bit client on a
; machine that runs DOS in real mode with no host of its own.
;
; Installing it hooks INT 2Fh so that function 1687h answers with the mode
; switch entry below.  The client runs at privilege level 3 with IOPL 3 (it
; may use IN, OUT, CLI and STI); the host runs at level 0 and drops to real
; mode for everything DOS and the BIOS do:
;  - hardware interrupts (IRQ 0-7 on vectors 08h-0Fh, IRQ 8-15 on 70h-77h,
;    as the BIOS programmed the PICs) and software interrupts from the client
;    are reflected to their real-mode handlers, general registers and status
;    flags passed both ways;
;  - INT 21h AH=4Ch ends the client: the host restores what it changed (the
;    vectors it hooked, the PIC masks, A20, the environment pointer in the
;    PSP), frees the DOS memory the client still holds, and exits to DOS;
;  - a CPU exception in the client is reported in one line on standard
;    error, in text mode, and the program exits with HOST_FAULT_STATUS;
;  - INT 31h: functions 0000h 0001h 0003h 0006h-000Ah 0100h 0101h 0300h
;    0400h; anything else returns carry with error 8001h.
; IRQ vectors 08h-0Fh double as CPU exception vectors: the master PIC's
; in-service register tells an interrupt from an exception.
;
; The host keeps its tables and stacks in the private data block the client
; allocates (size from 1687h SI); this file holds only code and the few
; variables the real-mode side reads through CS.  It is %included by the
; loader and shares its segment.

HOST_FAULT_STATUS       equ 0FFh  ; exit status after a CPU exception
HOST_LDT_ENTRIES        equ 256
HOST_RING0_STACK_BYTES  equ 2048
HOST_RM_STACK_BYTES     equ 4096
HOST_STUB_BYTES         equ 9     ; size of each per-vector entry stub
HOST_IDT_VECTORS        equ 256
HOST_EXCEPTIONS         equ 16    ; vectors 0-0Fh: CPU exceptions (gate DPL 0)
HOST_TSS_BYTES          equ 104
HOST_SELECTOR_INCREMENT equ DESC_BYTES
HOST_CPL                equ 3     ; privilege level of the client
HOST_CLIENT_DATA        equ DESC_PRESENT | (HOST_CPL << DESC_DPL_SHIFT) | DESC_SEGMENT | DESC_WRITABLE
HOST_CLIENT_CODE        equ DESC_PRESENT | (HOST_CPL << DESC_DPL_SHIFT) | DESC_SEGMENT | DESC_CODE | DESC_READABLE
HOST_RPL                equ HOST_CPL | SELECTOR_LDT
HOST_REAL_MODE_LIMIT    equ 0FFFFh
HOST_IDT_LIMIT          equ HOST_IDT_VECTORS * DESC_BYTES - 1
HOST_REAL_IDT_LIMIT     equ 03FFh
HOST_VECTOR_BYTES       equ 4     ; an IVT entry: offset, segment
HOST_DOS_TILE_PARAS     equ 1000h ; paragraphs each descriptor of a DOS block covers

; What an LDT entry is used for.
KIND_FREE               equ 0
KIND_CLIENT             equ 1     ; from 0000h or 000Ah, or made at the mode switch
KIND_DOS_FIRST          equ 2     ; first descriptor of a DOS block from 0100h
KIND_DOS_MORE           equ 3     ; a further descriptor of that block
KIND_RESERVED           equ 4     ; entry 0

; The GDT.
SEL_CODE32              equ 08h   ; host code, 32-bit, base = host segment
SEL_DATA                equ 10h   ; private data block, 32-bit: host data and stack
SEL_CODE16              equ 18h   ; host code, 16-bit, for the way down to real mode
SEL_DATA16              equ 20h   ; private data, 64 KB limit, for the same
SEL_FLAT                equ 28h   ; base 0, limit 4 GB
SEL_LDT                 equ 30h
SEL_TSS                 equ 38h
HOST_GDT_ENTRIES        equ 8

; TSS fields.
TSS_ESP0                equ 4
TSS_SS0                 equ 8
TSS_IOMAP               equ 102

; The host's data, in the private block: offsets from its base, which is
; both the real-mode segment and the base of SEL_DATA.
struc priv
.gdt            resb HOST_GDT_ENTRIES * DESC_BYTES
.idt            resb HOST_IDT_VECTORS * DESC_BYTES
.ldt            resb HOST_LDT_ENTRIES * DESC_BYTES
.tss            resb HOST_TSS_BYTES
.kind           resb HOST_LDT_ENTRIES
.dos_count      resb HOST_LDT_ENTRIES  ; descriptors of the DOS block an entry starts
.dos_segment    resw HOST_LDT_ENTRIES
.gdtr           resb 6
.pm_idtr        resb 6
.rm_idtr        resb 6
.host_seg       resw 1          ; real-mode segment of the host code
.rm_target      resw 1          ; where host_to_real continues in real mode
.pm_esp         resd 1          ; ring-0 ESP kept across a trip to real mode
.rm_call        resb RMC_BYTES  ; registers of the real-mode interrupt to run
.rm_vector      resb 1
.exit_status    resb 1
.terminating    resb 1
.a20_enabled    resb 1
.pic_masks      resb 2
.old_int23      resd 1
.old_int24      resd 1
.xms_entry      resd 1
.psp_seg        resw 1
.env_seg        resw 1          ; 0 when the environment was not converted
.client_flags   resw 1
.client_ip      resw 1
.client_cs      resw 1          ; selectors made at the mode switch
.client_ds      resw 1
.client_ss      resw 1
.client_es      resw 1
.client_sp      resw 1
.entry_regs     resd 8          ; the client's general registers at the switch
.message        resb 128
.align16        resb (16 - (($ - priv) & 15)) & 15 ; the stacks on a paragraph
.ring0_stack    resb HOST_RING0_STACK_BYTES
.ring0_top:
.rm_stack       resb HOST_RM_STACK_BYTES
.rm_top:
endstruc

HOST_PRIVATE_PARAS      equ (priv_size + 15) >> PARAGRAPH_SHIFT

; The ring-0 stack of an interrupt from the client, after the entry stub,
; PUSHAD and the four data segment registers.
F_GS                    equ 00h
F_FS                    equ 04h
F_ES                    equ 08h
F_DS                    equ 0Ch
F_EDI                   equ 10h   ; PUSHAD image: EDI ESI EBP ESP EBX EDX ECX EAX
F_EBX                   equ 20h
F_EDX                   equ 24h
F_ECX                   equ 28h
F_EAX                   equ 2Ch
F_VECTOR                equ 30h
F_EIP                   equ 34h
F_CS                    equ 38h
F_EFLAGS                equ 3Ch
F_ESP                   equ 40h
F_SS                    equ 44h

; The exception frame: the stub's vector over the (possibly supplied) error code.
X_VECTOR                equ 0
X_ERROR                 equ 4
X_EIP                   equ 8
X_CS                    equ 12

; ---------------------------------------------------------------------------
; Real mode: installation, INT 2Fh, the mode switch.
; ---------------------------------------------------------------------------
        bits 16
        cpu 386

host_old_2f             dd 0
host_installed          db 0
host_active             db 0
host_cpu                db 3      ; 3 = 386, 4 = 486, else the CPUID family
host_private_seg        dw 0      ; the private block of the active client

; Hooks INT 2Fh.  Needs a 386 in real mode.
host_install:
        push es
        call host_detect_cpu
        xor ax, ax
        mov es, ax
        cli
        mov eax, [es:INT_MULTIPLEX * HOST_VECTOR_BYTES]
        mov [cs:host_old_2f], eax
        mov word [es:INT_MULTIPLEX * HOST_VECTOR_BYTES], host_int2f
        mov [es:INT_MULTIPLEX * HOST_VECTOR_BYTES + 2], cs
        sti
        mov byte [cs:host_installed], 1
        pop es
        ret

; Puts INT 2Fh back as host_install found it.
host_remove:
        cmp byte [cs:host_installed], 0
        je .done
        push es
        xor ax, ax
        mov es, ax
        mov eax, [cs:host_old_2f]
        cli
        mov [es:INT_MULTIPLEX * HOST_VECTOR_BYTES], eax
        sti
        mov byte [cs:host_installed], 0
        pop es
.done:  ret

; host_cpu = 3 when EFLAGS.AC cannot be toggled (a 386), else 4, or the
; CPUID family when EFLAGS.ID can be toggled.
host_detect_cpu:
        pushfd
        pushfd
        xor dword [esp], FLAG_ALIGNMENT_CHECK
        popfd
        pushfd
        pop eax
        xor eax, [esp]
        popfd
        test eax, FLAG_ALIGNMENT_CHECK
        jz .done
        mov byte [cs:host_cpu], 4
        pushfd
        pushfd
        xor dword [esp], FLAG_ID
        popfd
        pushfd
        pop eax
        xor eax, [esp]
        popfd
        test eax, FLAG_ID
        jz .done
        push ebx
        push ecx
        push edx
        mov eax, 1
        cpu 586
        cpuid                           ; EAX bits 8-11: family
        cpu 386
        shr ax, 8
        and al, 0Fh
        mov [cs:host_cpu], al
        pop edx
        pop ecx
        pop ebx
.done:  ret

host_int2f:
        cmp ax, MPX_DPMI_GET_ENTRY
        je .answer
        jmp far [cs:host_old_2f]
.answer:
        xor ax, ax
        mov bx, DPMI_HOST_32BIT
        mov cl, [cs:host_cpu]
        mov dx, DPMI_VERSION_090
        mov si, HOST_PRIVATE_PARAS
        push cs
        pop es
        mov di, host_entry
        iret

; While a client runs, Ctrl-C is ignored and critical errors fail the call,
; so that DOS never ends the program behind the host's back.
host_int23:
        iret
host_int24:
        mov al, CRITICAL_ERROR_FAIL
        iret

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
; client already running, or A20 that cannot be enabled).
host_entry:
        pushf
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

        ; A20 on through XMS when a driver is there; refuse if it fails.
        mov ax, MPX_XMS_PRESENT
        int INT_MULTIPLEX
        cmp al, XMS_INSTALLED
        jne .a20_done
        push es
        mov ax, MPX_XMS_ENTRY
        int INT_MULTIPLEX
        mov [priv.xms_entry], bx
        mov [priv.xms_entry + 2], es
        pop es
        mov ah, XMS_LOCAL_ENABLE_A20
        call far [priv.xms_entry]
        cmp ax, 1
        jne .refuse_restore
        mov byte [priv.a20_enabled], 1
.a20_done:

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
        ; interrupts may reach vectors 10h and up; 0-0Fh only the CPU.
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
        cmp cx, HOST_IDT_VECTORS
        jb .gate

        ; TSS: the ring-0 stack; no I/O bitmap (IOPL 3 lets the client at the ports).
        mov dword [priv.tss + TSS_ESP0], priv.ring0_top
        mov word [priv.tss + TSS_SS0], SEL_DATA
        mov word [priv.tss + TSS_IOMAP], HOST_TSS_BYTES

        ; The client's first descriptors.  LDT entry 0 is never handed out.
        mov byte [priv.kind], KIND_RESERVED
        mov bx, 1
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
        mov eax, [es:INT_DOS_CTRL_C * HOST_VECTOR_BYTES]
        mov [priv.old_int23], eax
        mov eax, [es:INT_DOS_CRITICAL_ERROR * HOST_VECTOR_BYTES]
        mov [priv.old_int24], eax
        mov word [es:INT_DOS_CTRL_C * HOST_VECTOR_BYTES], host_int23
        mov [es:INT_DOS_CTRL_C * HOST_VECTOR_BYTES + 2], cs
        mov word [es:INT_DOS_CRITICAL_ERROR * HOST_VECTOR_BYTES], host_int24
        mov [es:INT_DOS_CRITICAL_ERROR * HOST_VECTOR_BYTES + 2], cs
        pop es
        mov byte [cs:host_active], 1

        ; Up into protected mode.
        cli
        o32 lgdt [priv.gdtr]
        o32 lidt [priv.pm_idtr]
        mov eax, cr0
        or al, CR0_PE
        mov cr0, eax
        jmp dword SEL_CODE32:host_entry_pm

.refuse_restore:
        pop es
        pop ds
        popad
.refuse:
        popf
        stc
        retf

; ---------------------------------------------------------------------------
; Switching between the modes.
; ---------------------------------------------------------------------------

; Protected mode -> real mode, continuing at host_seg:[rm_target] with
; DS = ES = SS = the private block and SP at the top of its real-mode
; stack.  Interrupts are off and stay off.
        bits 32
host_to_real:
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
        jmp [priv.rm_target]

; Real mode -> protected mode: back on the ring-0 stack at pm_esp, with
; DS = ES = SS = SEL_DATA, FS = GS = 0, the LDT and task register loaded
; again (a trip through real-mode code may have changed them), interrupts
; and the direction flag clear; then the general registers host_real_call
; saved, and RET.
host_to_pm:
        cli
        mov ax, [cs:host_private_seg]
        mov ds, ax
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

        bits 16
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

; The end of the client: frees its DOS blocks, restores what the host
; changed, and exits to DOS with [exit_status].
host_rm_terminate:
        sti
        xor si, si
.block: cmp byte [priv.kind + si], KIND_DOS_FIRST
        jne .next
        mov bx, si
        add bx, bx
        mov es, [priv.dos_segment + bx]
        mov ah, DOS_FREE
        int INT_DOS
.next:  inc si
        cmp si, HOST_LDT_ENTRIES
        jb .block
        mov ax, [priv.env_seg]
        test ax, ax
        jz .env_done
        mov es, [priv.psp_seg]
        mov [es:PSP_ENVIRONMENT], ax
.env_done:
        xor ax, ax
        mov es, ax
        cli
        mov eax, [priv.old_int23]
        mov [es:INT_DOS_CTRL_C * HOST_VECTOR_BYTES], eax
        mov eax, [priv.old_int24]
        mov [es:INT_DOS_CRITICAL_ERROR * HOST_VECTOR_BYTES], eax
        mov al, [priv.pic_masks]
        out PIC1_DATA, al
        mov al, [priv.pic_masks + 1]
        out PIC2_DATA, al
        sti
        cmp byte [priv.a20_enabled], 0
        je .a20_done
        mov ah, XMS_LOCAL_DISABLE_A20
        call far [priv.xms_entry]
.a20_done:
        call host_remove
        mov byte [cs:host_active], 0
        mov al, [priv.exit_status]
        mov ah, DOS_EXIT
        int INT_DOS

; ---------------------------------------------------------------------------
; Protected mode.
; ---------------------------------------------------------------------------
        bits 32

; Last step of the mode switch: an IRET to the client at level 3.
host_entry_pm:
        mov ax, SEL_DATA
        mov ds, ax
        mov es, ax
        mov ss, ax
        mov esp, priv.ring0_top
        call host_load_system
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

; One stub per vector, HOST_STUB_BYTES apart: it pushes a zero error code
; where the CPU pushes none for an exception, then the vector, and jumps to
; the handler of the vector's kind.
host_int_stubs:
%assign v 0
%rep HOST_IDT_VECTORS
  %if v < PIC1_VECTOR_BASE && v != 2
        push byte 0
        db 6Ah, v                       ; push imm8: the vector
        jmp host_exception
  %elif v >= PIC1_VECTOR_BASE && v < HOST_EXCEPTIONS
        db 6Ah, v
        jmp host_irq_or_exception
  %elif v == INT_DOS
        db 6Ah, v
        jmp host_int21
  %elif v == INT_MULTIPLEX
        db 6Ah, v
        jmp host_int2f_pm
  %elif v == INT_DPMI
        db 6Ah, v
        jmp host_int31
  %else
        db 6Ah, v
        jmp host_reflect_entry
  %endif
        times host_int_stubs + (v + 1) * HOST_STUB_BYTES - $ nop
%assign v v + 1
%endrep

; Vectors 08h-0Fh: an IRQ when its bit is set in the master PIC's
; in-service register, else an exception.  Vector 0Fh with the bit clear is
; a spurious IRQ 7 (exception 15 does not exist) and is dropped.
host_irq_or_exception:
        push eax
        push ecx
        mov al, PIC_READ_ISR
        out PIC1_COMMAND, al
        in al, PIC1_COMMAND
        mov ah, al
        mov al, PIC_READ_IRR
        out PIC1_COMMAND, al
        mov cl, [esp + 8]
        sub cl, PIC1_VECTOR_BASE
        shr ah, cl
        test ah, 1
        pop ecx
        pop eax
        jnz host_reflect_entry
        cmp byte [esp + X_VECTOR], 0Fh
        je .spurious
        cmp byte [esp + X_VECTOR], 08h  ; double fault: error code
        je host_exception
        cmp byte [esp + X_VECTOR], 09h  ; coprocessor segment overrun: none
        jne host_exception              ; 0Ah-0Eh: error code
        push dword [esp]
        mov dword [esp + 4], 0
        jmp host_exception
.spurious:
        add esp, 4
        iretd

; Saves the client's registers and builds the frame (EBP) of a handler.
%macro HANDLER_ENTRY 0
        pushad
        push ds
        push es
        push fs
        push gs
        mov ax, SEL_DATA
        mov ds, ax
        mov es, ax
        mov ebp, esp
        cld
%endmacro

host_reflect_entry:
        HANDLER_ENTRY
        call host_reflect
        jmp host_return

host_int21:
        HANDLER_ENTRY
        cmp byte [ebp + F_EAX + 1], DOS_EXIT
        je .exit
        call host_reflect
        jmp host_return
.exit:  mov al, [ebp + F_EAX]
        jmp host_terminate

host_int2f_pm:
        HANDLER_ENTRY
        cmp word [ebp + F_EAX], MPX_DPMI_CPU_MODE
        jne .other
        mov word [ebp + F_EAX], 0
        jmp host_return
.other: call host_reflect
        jmp host_return

; Back to the client.  A data segment register whose descriptor the client
; freed or made unreadable is returned as 0 rather than faulting here.
host_return:
        mov ecx, 4
        xor ebx, ebx
.check: mov ax, [esp + ebx]
        test ax, ~SELECTOR_RPL_MASK
        jz .ok
        verr ax
        jz .ok
        mov word [esp + ebx], 0
.ok:    add ebx, 4
        loop .check
        pop gs
        pop fs
        pop es
        pop ds
        popad
        add esp, 4
        iretd

; Reflects the frame's vector to real mode: general registers and the
; flags in, general registers and the status flags out.
host_reflect:
        lea esi, [ebp + F_EDI]
        mov edi, priv.rm_call
        mov ecx, RMC_GENERAL_DWORDS
        rep movsd
        mov eax, [ebp + F_EFLAGS]
        and eax, ~FLAG_TRAP
        stosw                           ; RMC_FLAGS
        xor eax, eax
        mov ecx, (RMC_BYTES - RMC_ES) / 2
        rep stosw                       ; segments, CS:IP, SS:SP
        mov al, [ebp + F_VECTOR]
        mov [priv.rm_vector], al
        call host_real_call
        mov esi, priv.rm_call
        lea edi, [ebp + F_EDI]
        mov ecx, RMC_GENERAL_DWORDS
        rep movsd
        movzx eax, word [priv.rm_call + RMC_FLAGS]
        and eax, FLAGS_RETURNED
        and dword [ebp + F_EFLAGS], ~FLAGS_RETURNED
        or [ebp + F_EFLAGS], eax
        ret

; Ends the client with exit status AL.
host_terminate:
        mov [priv.exit_status], al
        mov byte [priv.terminating], 1
        mov esp, priv.ring0_top
        mov word [priv.rm_target], host_rm_terminate
        jmp host_to_real

; A CPU exception: one line on standard error in text mode, then the end:
;   CPU exception 0Dh (general protection) at 003F:00000018, error code 1234
; ("DPMI host exception ..." when the host's own code faulted).
; ESP holds the exception frame (vector, error code, EIP, CS).
host_exception:
        mov ax, SEL_DATA
        mov ds, ax
        mov es, ax
        mov ss, ax
        mov eax, [esp + X_VECTOR]
        mov ebx, [esp + X_ERROR]
        mov ecx, [esp + X_EIP]
        mov edx, [esp + X_CS]
        mov esp, priv.ring0_top
        cld
        cmp byte [priv.terminating], 0
        jne .end
        mov byte [priv.terminating], 1
        push ebx
        push ecx
        push edx
        push eax
        mov edi, priv.message
        mov esi, host_msg_client
        and edx, ~SELECTOR_RPL_MASK
        cmp edx, SEL_CODE32
        je .host
        cmp edx, SEL_CODE16
        jne .who
.host:  mov esi, host_msg_host
.who:   call host_copy_string
        mov esi, host_msg_exception
        call host_copy_string
        pop eax
        push eax
        mov ecx, 2
        call host_hex
        mov esi, host_msg_open
        call host_copy_string
        pop ecx
        movzx ecx, cl
        mov esi, host_exception_names
.name:  dec ecx
        js .named
.skip:  cs lodsb                        ; past the next name
        test al, al
        jnz .skip
        jmp .name
.named: call host_copy_string
        mov esi, host_msg_at
        call host_copy_string
        pop eax                         ; CS
        mov ecx, 4
        call host_hex
        mov al, ':'
        stosb
        pop eax                         ; EIP
        mov ecx, 8
        call host_hex
        mov esi, host_msg_error
        call host_copy_string
        pop eax                         ; error code
        mov ecx, 4
        call host_hex
        mov esi, host_msg_end
        call host_copy_string
        push edi

        ; Text mode first, if the client left the display in another mode.
        mov ax, SEL_FLAT
        mov fs, ax
        mov al, [fs:(BDA_SEGMENT << 4) + BDA_VIDEO_MODE_OFFSET]
        cmp al, VIDEO_MODE_TEXT
        jbe .text
        cmp al, VIDEO_MODE_MONO
        je .text
        call host_clear_call
        mov word [priv.rm_call + RMC_EAX], (VIDEO_SET_MODE << 8) | VIDEO_MODE_TEXT
        mov byte [priv.rm_vector], INT_VIDEO_BIOS
        call host_real_call
.text:  pop ecx
        sub ecx, priv.message
        call host_clear_call
        mov byte [priv.rm_call + RMC_EAX + 1], DOS_WRITE
        mov word [priv.rm_call + RMC_EBX], DOS_STDERR
        mov [priv.rm_call + RMC_ECX], ecx
        mov word [priv.rm_call + RMC_EDX], priv.message
        mov ax, [cs:host_private_seg]   ; DS = the private block
        mov [priv.rm_call + RMC_DS], ax
        mov byte [priv.rm_vector], INT_DOS
        call host_real_call
.end:   mov al, HOST_FAULT_STATUS
        jmp host_terminate

; Copies the zero-terminated string at CS:ESI to ES:EDI, without the zero.
host_copy_string:
        cs lodsb
        test al, al
        jz .done
        stosb
        jmp host_copy_string
.done:  ret

; ECX hex digits of EAX to ES:EDI.
host_hex:
        push ebx
        mov ebx, eax
        shl ecx, 2
        ror ebx, cl
        shr ecx, 2
.digit: rol ebx, 4
        mov al, bl
        and al, 0Fh
        add al, '0'
        cmp al, '9'
        jbe .put
        add al, 'A' - '0' - 10
.put:   stosb
        loop .digit
        pop ebx
        ret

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

; At most 79 characters with the longest name, so that the line fits.
host_msg_client         db "CPU ", 0
host_msg_host           db "DPMI host ", 0
host_msg_exception      db "exception ", 0
host_msg_open           db "h (", 0
host_msg_at             db ") at ", 0
host_msg_error          db ", error code ", 0
host_msg_end            db 13, 10, 0
host_exception_names:
        db "divide error", 0, "debug", 0, "NMI", 0, "breakpoint", 0
        db "overflow", 0, "bound range", 0, "invalid opcode", 0
        db "no coprocessor", 0, "double fault", 0
        db "coprocessor overrun", 0, "invalid TSS", 0
        db "segment not present", 0, "stack fault", 0
        db "general protection", 0, "page fault", 0, "reserved", 0

; ---------------------------------------------------------------------------
; INT 31h.
; ---------------------------------------------------------------------------

host_int31:
        HANDLER_ENTRY
        mov ax, [ebp + F_EAX]
        mov esi, host_int31_table
.find:  cmp word [cs:esi], ax
        je .found
        add esi, 6
        cmp esi, host_int31_table_end
        jb .find
        mov ax, DPMI_ERR_UNSUPPORTED
        jmp host_fail
.found: jmp dword [cs:esi + 2]

host_int31_table:
        dw DPMI_ALLOCATE_DESCRIPTORS
        dd host_allocate_descriptors
        dw DPMI_FREE_DESCRIPTOR
        dd host_free_descriptor
        dw DPMI_SELECTOR_INCREMENT
        dd host_selector_increment
        dw DPMI_GET_BASE
        dd host_get_base
        dw DPMI_SET_BASE
        dd host_set_base
        dw DPMI_SET_LIMIT
        dd host_set_limit
        dw DPMI_SET_RIGHTS
        dd host_set_rights
        dw DPMI_CREATE_ALIAS
        dd host_create_alias
        dw DPMI_DOS_ALLOCATE
        dd host_dos_allocate
        dw DPMI_DOS_FREE
        dd host_dos_free
        dw DPMI_SIMULATE_INTERRUPT
        dd host_simulate_interrupt
        dw DPMI_GET_VERSION
        dd host_get_version
host_int31_table_end:

host_ok:
        and byte [ebp + F_EFLAGS], ~FLAG_CARRY
        jmp host_return

; Carry set, AX = error code.
host_fail:
        mov [ebp + F_EAX], ax
        or byte [ebp + F_EFLAGS], FLAG_CARRY
        jmp host_return

host_invalid_selector:
        mov ax, DPMI_ERR_INVALID_SELECTOR
        jmp host_fail

host_invalid_value:
        mov ax, DPMI_ERR_INVALID_VALUE
        jmp host_fail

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
        cmp al, KIND_RESERVED
        je .bad
        lea esi, [priv.ldt + ebx * DESC_BYTES]
        clc
        ret
.bad:   stc
        ret

; Finds ECX consecutive free LDT entries and gives them kind AL, each a
; present data descriptor with base and limit 0.  Returns EBX = the first
; index and carry clear, or carry set when there is no such run.
host_take_entries:
        push edx
        mov ebx, 1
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

; Frees ECX LDT entries from index EBX, and clears the client's saved data
; segment registers that hold any of them.
host_release_entries:
.entry: mov byte [priv.kind + ebx], KIND_FREE
        mov dword [priv.ldt + ebx * DESC_BYTES], 0
        mov dword [priv.ldt + ebx * DESC_BYTES + 4], 0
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

; 0001h: BX.  Not a DOS block's (0101h frees those), nor the client's CS or SS.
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

; 0300h: BL = vector, CX = 0 (copying words from the protected-mode stack
; is not offered), ES:EDI = the real-mode call structure, which must lie in
; a writable expand-up segment.
host_simulate_interrupt:
        cmp word [ebp + F_ECX], 0
        jne host_invalid_value
        mov ax, [ebp + F_ES]
        test ax, ~SELECTOR_RPL_MASK
        jz host_invalid_selector
        verw ax
        jnz host_invalid_selector
        movzx eax, ax
        lar ecx, eax
        test ch, DESC_EXPAND_DOWN
        jnz host_invalid_value
        lsl ecx, eax
        sub ecx, RMC_BYTES - 1
        jb host_invalid_value
        cmp [ebp + F_EDI], ecx
        ja host_invalid_value
        push ds
        mov ds, ax
        mov esi, [ebp + F_EDI]
        mov edi, priv.rm_call
        mov ecx, RMC_BYTES
        rep movsb
        pop ds
        mov al, [ebp + F_EBX]
        mov [priv.rm_vector], al
        call host_real_call
        mov es, [ebp + F_ES]
        mov edi, [ebp + F_EDI]
        mov esi, priv.rm_call
        mov ecx, RMC_BYTES
        rep movsb
        jmp host_ok

; 0400h.
host_get_version:
        mov word [ebp + F_EAX], DPMI_VERSION_090
        mov word [ebp + F_EBX], DPMI_HOST_32BIT | DPMI_FLAG_REAL_MODE_REFLECTION
        mov al, [cs:host_cpu]
        mov [ebp + F_ECX], al
        mov word [ebp + F_EDX], (PIC1_VECTOR_BASE << 8) | PIC2_VECTOR_BASE
        jmp host_ok


; The V86 mode of the mini DOS (header flag HDR_V86): as on a PC with an
; EMM386-type memory manager, the kernel switches to protected mode with
; paging before the first program and goes on as a virtual-8086 task, DOS,
; the BIOS and every program with it.  The monitor here, 32-bit code at
; level 0 in the kernel's segment, is what runs underneath:
;  - IOPL 3 and an I/O bitmap of zeros: CLI, STI, PUSHF, POPF, IRET, IN
;    and OUT run as in real mode, with the real interrupt flag;
;  - every vector is an interrupt gate of level 3, so software INTs, IRQs
;    (the PICs at the BIOS's 08h and 70h) and the exceptions of real mode
;    (divide error, INT 3, invalid opcode...) come here and are reflected
;    to the handler in the real-mode table, as real mode would run it;
;  - a general protection fault is a privileged instruction: HLT goes on
;    (the loops around it wait for their condition themselves), MOV from
;    and to CR0 (the report reads AM and NE; --cr0-am-ne sets them) are
;    emulated, and anything else is reported on the log and ends the
;    session, like any other exception with an error code;
;  - INT 15h 88h answers 0 KB: the memory above 1 MB is the monitor's and
;    the pool's, as a memory manager that takes it all answers;
;  - INT 67h AH=DEh is the VCPI server (vcpi.asm); other INT 67h calls go
;    to a real-mode EMM stub named EMMXXXX0, as the EMM driver's device
;    header names itself, which answers "function not supported".  With
;    HDR_NO_VCPI there is neither: INT 67h stays the BIOS's, as under a
;    memory manager that offers no VCPI.
; The monitor's tables and stack lie at V86_BASE (2 MB, bit 20 clear, so
; that A20 off masks nothing of them); the first 4 MB are mapped one to
; one, and the memory from 64 KB past the tables up is the VCPI server's
; pool of pages.
; A20 stays the gate's own business: it masks the physical addresses
; below the paging (the monitor does not keep it on, as memory managers
; do), so a client must put it on before it uses pages of the pool that
; have bit 20 set; the DPMI host does.

        bits 16

KERNEL_LINEAR           equ KERNEL_SEGMENT << PARAGRAPH_SHIFT
V86_BASE                equ 200000h
V86_PAGE_DIRECTORY      equ V86_BASE
V86_PAGE_TABLE          equ V86_BASE + 1000h ; the first 4 MB
V86_IDT                 equ V86_BASE + 2000h
V86_TSS                 equ V86_BASE + 3000h
V86_TSS_IO_MAP          equ 104           ; the bitmap after the 386 TSS's fields
V86_TSS_BYTES           equ V86_TSS_IO_MAP + 8192 + 1 ; every port, and the closing FFh
V86_STACK_TOP           equ V86_BASE + 8000h
V86_PAGE_MAP            equ V86_BASE + 8000h ; a byte per page of the pool: 1 in use
V86_POOL_FIRST          equ V86_BASE + 10000h
V86_POOL_MOST_PAGES     equ 4000h         ; 64 MB of pool at most
V86_MEMORY_LEAST_KB     equ (V86_POOL_FIRST - 100000h) >> 10

PAGE_BYTES              equ 1000h
PAGE_SHIFT              equ 12
PTE_USER_PAGE           equ 7             ; present, writable, level 3
CR0_PG                  equ 80000000h
CR0_GUEST_BITS          equ 0001002Eh     ; MP EM TS NE WP: what MOV CR0 may change, with AM
EFLAGS_VM               equ 20000h
EFLAGS_RF               equ 10000h
GATE_INT386_LEVEL3      equ 0EEh          ; present, level 3, 32-bit interrupt gate
EXCEPTION_GP            equ 13
STUB_BYTES              equ 5             ; CALL rel32

V86_CODE                equ 08h           ; the kernel's segment as 32-bit code
V86_DATA                equ 10h           ; ... as data
V86_FLAT                equ 18h           ; all of memory
V86_TSS_SELECTOR        equ 20h

; The frame on the monitor's stack, from EBP: PUSHAD, the stub's return
; address, then what the processor pushed coming from V86 mode (an error
; code, when there was one, is taken out first).
F_EDI   equ 0
F_ESI   equ 4
F_EBX   equ 16
F_EDX   equ 20
F_ECX   equ 24
F_EAX   equ 28
F_STUB  equ 32
F_EIP   equ 36
F_CS    equ 40
F_EFLAGS equ 44
F_ESP   equ 48
F_SS    equ 52
F_ES    equ 56
F_DS    equ 60
F_FS    equ 64
F_GS    equ 68
F_BYTES equ 72

v86_gdt:
        dq 0
        dw 0FFFFh, KERNEL_LINEAR        ; V86_CODE: 32-bit code, 64 KB
        db 0, 9Ah, 40h, 0
        dw 0FFFFh, KERNEL_LINEAR        ; V86_DATA
        db 0, 92h, 40h, 0
        dw 0FFFFh, 0                    ; V86_FLAT: 4 GB
        db 0, 92h, 0CFh, 0
        dw V86_TSS_BYTES - 1, V86_TSS & 0FFFFh ; V86_TSS_SELECTOR
        db V86_TSS >> 16, 89h, 0, 0
V86_GDT_BYTES equ $ - v86_gdt
v86_gdtr:
        dw V86_GDT_BYTES - 1
        dd v86_gdt + KERNEL_LINEAR
v86_idtr:
        dw INTERRUPT_VECTORS * 8 - 1
        dd V86_IDT

v86_return_sp   dw 0
v86_mode        db 0            ; 1 once the kernel runs in V86 mode
v86_vcpi        db 0            ; 1 when INT 67h has the VCPI server (not HDR_NO_VCPI)
v86_pool_end    dd 0            ; the end of the pool's memory
v86_master_base dw PIC1_VECTOR_BASE ; the PICs' vectors, as VCPI clients say
v86_slave_base  dw PIC2_VECTOR_BASE
v86_error_code  dd 0

; Into V86 mode, back at the caller with the same registers and flags
; (but the upper halves of EAX), from the kernel's stack, DS = CS.  Fatal
; when there is too little memory for the monitor's tables and a pool.
v86_enter:
        mov ah, SYSTEM_EXTENDED_MEMORY
        int INT_SYSTEM
        mov si, msg_v86_memory
        jc fatal
        cmp ax, V86_MEMORY_LEAST_KB + (PAGE_BYTES >> 10)
        jb fatal
        movzx eax, ax
        shl eax, 10
        add eax, 100000h
        cmp eax, V86_POOL_FIRST + V86_POOL_MOST_PAGES * PAGE_BYTES
        jbe .pool
        mov eax, V86_POOL_FIRST + V86_POOL_MOST_PAGES * PAGE_BYTES
.pool:  mov [v86_pool_end], eax
        test byte [header + HDR_FLAGS], HDR_NO_VCPI
        jnz .bare
        mov byte [v86_vcpi], 1
        call emm_install
.bare:
        pushf
        cli
        mov [v86_return_sp], sp
        lgdt [v86_gdtr]
        mov eax, cr0
        or al, CR0_PE
        mov cr0, eax
        jmp dword V86_CODE:v86_setup
v86_entered:
        mov byte [v86_mode], 1
        popf
        ret

; INT 67h to the EMM stub: its device header's name at 000Ah of its segment.
emm_install:
        push es
        xor ax, ax
        mov es, ax
        mov ax, emm_device
        shr ax, PARAGRAPH_SHIFT
        mov bx, cs
        add ax, bx
        cli
        mov word [es:INT_EMS * IVT_ENTRY_BYTES], emm_int67 - emm_device
        mov [es:INT_EMS * IVT_ENTRY_BYTES + 2], ax
        sti
        pop es
        ret

        align 16
emm_device:
        dd 0FFFFFFFFh                   ; no next driver
        dw 8000h                        ; a character device
        dw 0, 0                         ; strategy, interrupt: never called
        db "EMMXXXX0"
emm_int67:
        mov ah, EMS_NOT_SUPPORTED
        iret

; A V86 exception the monitor does not emulate, a line on the log as the
; kernel's fatal errors are: EAX = the vector, EBX = the error code, CX:DX
; = where.
v86_fault:
        push cs
        pop ds
        call log_start
        mov si, msg_v86_fault
        call text
        call text_hex2
        mov si, msg_v86_error
        call text
        mov ax, bx
        call text_hex4
        mov si, msg_v86_at
        call text
        mov ax, cx
        call text_hex4
        mov al, ':'
        call ch_byte
        mov ax, dx
        call text_hex4
        mov si, msg_v86_end
        call text
        call log_end                    ; as fatal ends: no report, the PC shut down
        mov al, CH_END
        call ch_select
        jmp shutdown

msg_v86_memory  db "V86 mode needs more extended memory than INT 15h 88h reports", 0
msg_v86_fault   db "V86 mode: exception ", 0
msg_v86_error   db "h (error code ", 0
msg_v86_at      db "h) at ", 0
msg_v86_end     db ", which the monitor does not emulate", 0

; ---------------------------------------------------------------------------
        bits 32

; Protected mode, level 0: the tables built, paging on, then IRETD into
; V86 mode at v86_entered on the kernel's stack.
v86_setup:
        mov ax, V86_FLAT
        mov ds, ax
        mov es, ax
        mov ss, ax
        mov esp, V86_STACK_TOP
        cld
        mov edi, V86_PAGE_DIRECTORY
        xor eax, eax
        mov ecx, PAGE_BYTES / 4
        rep stosd
        mov dword [V86_PAGE_DIRECTORY], V86_PAGE_TABLE | PTE_USER_PAGE
        mov edi, V86_PAGE_TABLE
        mov eax, PTE_USER_PAGE
        mov ecx, PAGE_BYTES / 4
.page:  stosd
        add eax, PAGE_BYTES
        loop .page

        mov edi, V86_IDT
        mov edx, v86_stubs
        mov ecx, INTERRUPT_VECTORS
.gate:  mov eax, edx
        and eax, 0FFFFh
        or eax, V86_CODE << 16
        stosd
        mov eax, edx
        and eax, 0FFFF0000h
        or ah, GATE_INT386_LEVEL3
        stosd
        add edx, STUB_BYTES
        loop .gate

        mov edi, V86_TSS
        xor eax, eax
        mov ecx, (V86_TSS_BYTES + 3) / 4
        rep stosd
        mov dword [V86_TSS + 4], V86_STACK_TOP ; ESP0
        mov dword [V86_TSS + 8], V86_FLAT      ; SS0
        mov word [V86_TSS + 102], V86_TSS_IO_MAP
        mov byte [V86_TSS + V86_TSS_BYTES - 1], 0FFh
        mov edi, V86_PAGE_MAP
        mov ecx, V86_POOL_MOST_PAGES / 4
        rep stosd

        mov eax, V86_PAGE_DIRECTORY
        mov cr3, eax
        mov eax, cr0
        or eax, CR0_PG
        mov cr0, eax
        jmp .paged
.paged: lidt [v86_idtr + KERNEL_LINEAR]
        mov ax, V86_TSS_SELECTOR
        ltr ax
        movzx eax, word [v86_return_sp + KERNEL_LINEAR]
        push dword KERNEL_SEGMENT       ; GS
        push dword KERNEL_SEGMENT       ; FS
        push dword KERNEL_SEGMENT       ; DS
        push dword KERNEL_SEGMENT       ; ES
        push dword KERNEL_SEGMENT       ; SS
        push eax                        ; ESP
        push dword EFLAGS_VM | FLAG_IOPL_3 | FLAG_RESERVED_1
        push dword KERNEL_SEGMENT       ; CS
        push dword v86_entered
        iretd

; A stub per vector: the return address it pushes says which.
v86_stubs:
%rep INTERRUPT_VECTORS
        call v86_interrupt
%endrep

; Every interrupt and exception from V86 mode.  The stack's depth tells
; whether the processor pushed an error code: vectors 08h-0Fh are both
; IRQ 0-7 and exceptions, and only the exceptions push one.
v86_interrupt:
        pushad
        mov ebp, esp
        mov ax, V86_FLAT
        mov ds, ax
        mov es, ax
        cld
        mov eax, [ebp + F_STUB]
        sub eax, v86_stubs + STUB_BYTES
        xor edx, edx
        mov ecx, STUB_BYTES
        div ecx                         ; EAX = the vector
        cmp ebp, V86_STACK_TOP - F_BYTES
        je .no_error_code
        ; Take the error code out, so that the frame is the same for all.
        mov edx, [ebp + F_EIP]
        mov [v86_error_code + KERNEL_LINEAR], edx
        lea esi, [ebp + F_EIP - 4]
        lea edi, [ebp + F_EIP]
        mov ecx, F_EIP / 4
        std
        rep movsd
        cld
        add ebp, 4
        mov esp, ebp
        cmp eax, EXCEPTION_GP
        jne v86_unhandled
        call v86_privileged
        jmp v86_return
.no_error_code:
        cmp eax, INT_SYSTEM
        je .system
        cmp eax, INT_EMS
        jne .reflect
        cmp byte [v86_vcpi + KERNEL_LINEAR], 0
        je .reflect
        cmp byte [ebp + F_EAX + 1], VCPI_FUNCTIONS
        jne .reflect
        call vcpi_v86
        jmp v86_return
.reflect:
        call v86_reflect
        jmp v86_return
.system:
        cmp byte [ebp + F_EAX + 1], SYSTEM_EXTENDED_MEMORY
        jne .reflect
        mov word [ebp + F_EAX], 0       ; all of it the monitor's
        and byte [ebp + F_EFLAGS], ~FLAG_CARRY
v86_return:
        mov esp, ebp
        popad
        add esp, 4
        iretd

; Reflects vector EAX to its real-mode handler: FLAGS, CS and IP on the
; V86 stack, the interrupt and trap flags clear, CS:IP from the vector.
v86_reflect:
        movzx ebx, word [ebp + F_SS]
        shl ebx, PARAGRAPH_SHIFT
        mov cx, [ebp + F_ESP]
        sub cx, 6
        mov [ebp + F_ESP], cx
        movzx ecx, cx
        add ebx, ecx
        mov dx, [ebp + F_EFLAGS]
        mov [ebx + 4], dx
        mov dx, [ebp + F_CS]
        mov [ebx + 2], dx
        mov dx, [ebp + F_EIP]
        mov [ebx], dx
        mov edx, [eax * IVT_ENTRY_BYTES]
        movzx ecx, dx
        mov [ebp + F_EIP], ecx
        shr edx, 16
        mov [ebp + F_CS], edx
        and dword [ebp + F_EFLAGS], ~(FLAG_INTERRUPT | FLAG_TRAP | FLAG_ALIGNMENT_CHECK | EFLAGS_RF)
        ret

; A general protection fault: the instructions DOS and the BIOS use that
; V86 mode does not allow.  HLT goes on (the interrupt it waits for comes
; all the same, and its loop checks again); MOV r32, CR0 and MOV CR0, r32
; read the real CR0 and change only the x87 and alignment bits.
v86_privileged:
        movzx ebx, word [ebp + F_CS]
        shl ebx, PARAGRAPH_SHIFT
        movzx ecx, word [ebp + F_EIP]
        add ebx, ecx
        cmp byte [ebx], 0F4h            ; HLT
        jne .mov_cr
        inc word [ebp + F_EIP]
        ret
.mov_cr:
        cmp byte [ebx], 0Fh
        jne .other
        movzx edx, byte [ebx + 2]       ; ModRM: 11 CR r32
        cmp dl, 0C0h
        jb .other
        test dl, 38h
        jnz .other                      ; CR0 only
        and edx, 7
        neg edx
        lea edx, [ebp + F_EAX + edx * 4] ; PUSHAD keeps EAX..EDI downward
        cmp byte [ebx + 1], 20h
        je .read
        cmp byte [ebx + 1], 22h
        jne .other
        mov eax, cr0
        mov ecx, [edx]
        and ecx, CR0_GUEST_BITS | CR0_AM
        and eax, ~(CR0_GUEST_BITS | CR0_AM)
        or eax, ecx
        mov cr0, eax
        jmp .done
.read:  mov eax, cr0
        mov [edx], eax
.done:  add word [ebp + F_EIP], 3
        ret
.other: add esp, 4
        mov eax, EXCEPTION_GP
        ; fall through

; An exception the monitor does not emulate (vector EAX): reported by the
; kernel in V86 mode, on its own stack, which ends the session.
v86_unhandled:
        mov edx, [ebp + F_EIP]
        mov [ebp + F_EDX], edx
        mov edx, [ebp + F_CS]
        mov [ebp + F_ECX], edx
        mov [ebp + F_EAX], eax
        mov edx, [v86_error_code + KERNEL_LINEAR]
        mov [ebp + F_EBX], edx
        mov dword [ebp + F_EIP], v86_fault
        mov dword [ebp + F_CS], KERNEL_SEGMENT
        mov dword [ebp + F_SS], KERNEL_SEGMENT
        mov dword [ebp + F_ESP], kernel_stack_top
        and dword [ebp + F_EFLAGS], ~(FLAG_INTERRUPT | FLAG_TRAP | FLAG_ALIGNMENT_CHECK | EFLAGS_RF)
        jmp v86_return

        bits 16

; INT 31h functions 0204h and 0205h: the client's protected-mode interrupt
; handlers.  A vector with a handler (priv.pm_selector nonzero) is delivered
; to it at the client's level, as an interrupt gate would: the interrupted
; EFLAGS, CS and EIP on the client's stack, IF and TF clear; the handler
; returns with IRETD, straight to the interrupted code.  Without one the
; host handles the vector as it always has.
;
; The default each vector starts with, which 0204h returns and a handler
; chains to (PUSHFD and CALL FAR, or JMP FAR with the interrupt's own
; frame), is the vector's INT 31h in host_default_stubs, reached through
; SEL_DEFAULTS at the client's level.  The host tells that INT 31h by its
; CS, takes the frame the client chained with as the interrupt's, and
; handles the vector as if no handler were installed: reflected, the
; status flags handed back through that frame, or for an IRQ in service
; reflected as a hardware interrupt.
;
; Every vector may have a handler but 31h: the host's own services, and
; the chaining to the defaults, come through it.  INT 21h and 2Fh may be
; hooked, their defaults being the host's own (4Ch still ends the client
; through the host).  Only interrupts that come while the client runs in
; protected mode reach its handlers: an IRQ during a trip to real mode goes
; to its real-mode handler.  Exceptions are not delivered here, nor the NMI.

HOST_DEFAULT_BYTES      equ 2     ; INT 31h
HOST_CHAIN_FRAME_BYTES  equ 12    ; EIP, CS, EFLAGS
; What of the EFLAGS a client chains with the host takes: the status flags,
; TF, IF, AC and ID; IOPL stays 3, VM, RF and NT clear.
HOST_CLIENT_EFLAGS      equ FLAGS_RETURNED | FLAG_TRAP | FLAG_INTERRUPT | FLAG_ALIGNMENT_CHECK | FLAG_ID

        bits 32

; TO_CLIENT_HANDLER, which the IDT's handlers of software interrupts start
; with, is in interrupts.asm.  An IRQ's vector (08h-0Fh, 70h-77h) with a
; handler has its gate at one of these stubs instead, so that an IRQ
; without one takes no more time than it did.
host_hooked_irq_stubs:
%assign v 0
%rep 2 * PIC_LINES
  %if v < PIC_LINES
        db 6Ah, PIC1_VECTOR_BASE + v
        jmp host_hooked_irq_or_exception
  %else
        db 6Ah, PIC2_VECTOR_BASE + v - PIC_LINES
        jmp host_hooked_irq_or_int
  %endif
        times host_hooked_irq_stubs + (v + 1) * HOST_STUB_BYTES - $ nop
%assign v v + 1
%endrep

; Vectors 08h-0Fh with a handler: an IRQ goes to it, an exception as before.
host_hooked_irq_or_exception:
        IRQ_IN_SERVICE PIC1_COMMAND, PIC1_VECTOR_BASE
        jz host_irq_or_exception.exception
        jmp host_deliver

; Vectors 70h-77h with a handler: the IRQ or the software interrupt goes to
; it, an x87 error (IRQ 13) as before.
host_hooked_irq_or_int:
        IRQ_IN_SERVICE PIC2_COMMAND, PIC2_VECTOR_BASE
        jz host_deliver
        cmp byte [esp + X_VECTOR], PIC2_VECTOR_BASE + X87_ERROR_IRQ - PIC_LINES
        je host_x87_error
        jmp host_deliver

; The defaults: one INT 31h per vector.
host_default_stubs:
%rep INTERRUPT_VECTORS
        int INT_DPMI
%endrep
host_default_stubs_end:

; The client's stack in the frame: FS = its SS, EDI = ESP, or SP where SS
; is a 16-bit stack, less ECX bytes; carry set when it is 16-bit.
host_client_stack:
        movzx eax, word [ebp + F_SS]
        mov fs, ax
        mov edi, [ebp + F_ESP]
        sub edi, ecx
        lar eax, eax
        test eax, DESC_BIG << 16        ; LAR: descriptor byte 6 in bits 16-23
        jnz .big
        movzx edi, di
        stc
        ret
.big:   clc
        ret

; A vector the client has a handler for: its frame onto the client's stack,
; and the IRETD to the handler.
host_deliver:
        HANDLER_ENTRY
        mov ecx, HOST_CHAIN_FRAME_BYTES
        call host_client_stack
        mov eax, [ebp + F_EIP]
        mov [fs:edi], eax
        movzx eax, word [ebp + F_CS]
        mov [fs:edi + 4], eax
        mov eax, [ebp + F_EFLAGS]
        mov [fs:edi + 8], eax
        jc .sp
        mov [ebp + F_ESP], edi
        jmp .to
.sp:    mov [ebp + F_ESP], di
.to:    movzx ebx, byte [ebp + F_VECTOR]
        mov eax, [priv.pm_offset + ebx * 4]
        mov [ebp + F_EIP], eax
        movzx eax, word [priv.pm_selector + ebx * 2]
        mov [ebp + F_CS], eax
        and dword [ebp + F_EFLAGS], ~(FLAG_INTERRUPT | FLAG_TRAP | FLAG_NESTED_TASK)
        jmp host_return

; INT 31h from a default (host_int31, after HANDLER_ENTRY): the frame the
; client chained with becomes the interrupt's, and the vector is handled
; as the host handles it.  An INT 31h reached through SEL_DEFAULTS that is
; not a default's is an ordinary one.
host_default_chain:
        mov eax, [ebp + F_EIP]
        sub eax, host_exception_defaults + HOST_DEFAULT_BYTES
        cmp eax, host_exception_stubs_end - host_exception_defaults
        jae .interrupt
        test al, 1
        jz host_exception_chain         ; exception_handlers.asm
.interrupt:
        mov eax, [ebp + F_EIP]
        sub eax, host_default_stubs + HOST_DEFAULT_BYTES
        cmp eax, host_default_stubs_end - host_default_stubs
        jae host_int31.own_stubs
        shr eax, 1                      ; HOST_DEFAULT_BYTES
        jc host_int31.functions
        mov [ebp + F_VECTOR], al
        xor ecx, ecx
        call host_client_stack
        mov eax, [fs:edi]
        mov [ebp + F_EIP], eax
        movzx eax, word [fs:edi + 4]
        mov [ebp + F_CS], eax
        mov eax, [fs:edi + 8]
        and eax, HOST_CLIENT_EFLAGS
        or eax, FLAG_IOPL_3 | FLAG_RESERVED_1
        mov [ebp + F_EFLAGS], eax
        jc .sp
        add dword [ebp + F_ESP], HOST_CHAIN_FRAME_BYTES
        jmp .frame
.sp:    add word [ebp + F_ESP], HOST_CHAIN_FRAME_BYTES
.frame: mov al, [ebp + F_VECTOR]
        cmp al, INT_DPMI
        je host_int31.functions
        cmp al, INT_DOS
        je host_int21.body
        cmp al, INT_MULTIPLEX
        je host_int2f_pm.body
        ; An IRQ still in service at its PIC is reflected as one.
        mov dx, PIC1_COMMAND
        sub al, PIC1_VECTOR_BASE
        cmp al, PIC_LINES
        jb .pic
        mov dx, PIC2_COMMAND
        sub al, PIC2_VECTOR_BASE - PIC1_VECTOR_BASE
        cmp al, PIC_LINES
        jae .soft
.pic:   movzx ecx, al
        mov al, PIC_READ_ISR
        out dx, al
        in al, dx
        mov ah, al
        mov al, PIC_READ_IRR
        out dx, al
        movzx eax, ah
        bt eax, ecx
        jnc .soft
        call host_reflect_in
        jmp host_return
.soft:  call host_reflect
        jmp host_return

; A handler's address for 0205h or 0203h, AX:EDX, ECX = the default's
; offset: AX = 0 for the default itself, else carry set unless AX is a
; code selector at the client's level (RPL too: the host's IRETD to the
; handler must not stay at level 0).
host_handler_selector:
        cmp ax, SEL_DEFAULTS | HOST_CPL
        jne .check
        cmp edx, ecx
        jne .check
        xor eax, eax
        ret
.check: mov cl, al
        and cl, SELECTOR_RPL_MASK
        cmp cl, HOST_CPL
        jne .bad
        lar ecx, eax
        jnz .bad
        and ch, DESC_PRESENT | DESC_DPL_MASK | DESC_SEGMENT | DESC_CODE
        cmp ch, DESC_PRESENT | (HOST_CPL << DESC_DPL_SHIFT) | DESC_SEGMENT | DESC_CODE
        jne .bad
        clc
        ret
.bad:   stc
        ret

; The handler of entry EBX of a table pair (selectors, offsets), or the
; entry's default stub when it has none, as the caller's CX:EDX; then
; host_ok.  For 0204h and 0202h (exception_handlers.asm).
%macro ANSWER_HANDLER 3                 ; selectors, offsets, default stubs
        movzx eax, word [%1 + ebx * 2]
        test eax, eax
        jz %%default
        mov [ebp + F_ECX], ax
        mov eax, [%2 + ebx * 4]
        mov [ebp + F_EDX], eax
        jmp host_ok
%%default:
        mov word [ebp + F_ECX], SEL_DEFAULTS | HOST_CPL
        lea eax, [%3 + ebx * HOST_DEFAULT_BYTES]
        mov [ebp + F_EDX], eax
        jmp host_ok
%endmacro

; The caller's CX:EDX checked as a handler (host_handler_selector, with the
; default stub of entry EBX) and stored as entry EBX of the table pair;
; 8022h for a selector that is not one.  For 0205h and 0203h.
%macro STORE_HANDLER 3                  ; selectors, offsets, default stubs
        movzx eax, word [ebp + F_ECX]
        mov edx, [ebp + F_EDX]
        lea ecx, [%3 + ebx * HOST_DEFAULT_BYTES]
        call host_handler_selector
        jc host_invalid_selector
        mov [%2 + ebx * 4], edx
        mov [%1 + ebx * 2], ax
%endmacro

; 0204h: BL -> CX:EDX.
host_get_pm_vector:
        movzx ebx, byte [ebp + F_EBX]
        ANSWER_HANDLER priv.pm_selector, priv.pm_offset, host_default_stubs

; 0205h: BL, CX:EDX.  Not 31h (8021h); CX a code selector at the client's
; level (8022h), which the IRETD to the handler can load.  The vector's
; default puts the host's handling back.
host_set_pm_vector:
        movzx ebx, byte [ebp + F_EBX]
        cmp bl, INT_DPMI
        je host_invalid_value
        STORE_HANDLER priv.pm_selector, priv.pm_offset, host_default_stubs
        ; An IRQ's gate: to its stub here while it has a handler.
        lea ecx, [ebx - PIC1_VECTOR_BASE]
        cmp ecx, PIC_LINES
        jb .irq
        lea ecx, [ebx - PIC2_VECTOR_BASE + PIC_LINES]
        cmp ecx, PIC_LINES
        jb host_ok
        cmp ecx, 2 * PIC_LINES
        jae host_ok
.irq:   imul edx, ebx, HOST_STUB_BYTES
        add edx, host_int_stubs
        test eax, eax
        jz .gate
        imul edx, ecx, HOST_STUB_BYTES
        add edx, host_hooked_irq_stubs
.gate:  mov [priv.idt + ebx * DESC_BYTES], dx
        jmp host_ok

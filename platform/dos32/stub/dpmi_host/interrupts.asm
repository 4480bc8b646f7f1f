; Protected mode at level 0: one IDT stub per vector, telling IRQs from
; exceptions on vectors 08h-0Fh and IRQs from software interrupts on
; 70h-77h, the turn to the client's own handler of a vector where it has
; one (pm_vectors.asm), the handlers' frame, the host's own INT 21h (AH=4Ch goes to
; host_terminate, exit.asm) and INT 2Fh, reflection of every other
; interrupt and of the NMI to real mode, and the return to the client.

; The ring-0 stack of an interrupt from the client, after the entry stub,
; PUSHAD and the four data segment registers (without ESP and SS for an
; NMI that came in the host's own code).
F_GS                    equ 00h
F_FS                    equ 04h
F_ES                    equ 08h
F_DS                    equ 0Ch
F_EDI                   equ 10h   ; PUSHAD image: EDI ESI EBP ESP EBX EDX ECX EAX
F_ESI                   equ 14h
F_EBP                   equ 18h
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
X_EFLAGS                equ 16    ; these three only from level 3
X_ESP                   equ 20
X_SS                    equ 24

        bits 32

; One stub per vector, HOST_STUB_BYTES apart: it pushes a zero error code
; where the CPU pushes none for an exception, then the vector, and jumps to
; the handler of the vector's kind.
host_int_stubs:
%assign v 0
%rep INTERRUPT_VECTORS
  %if v < PIC1_VECTOR_BASE && v != 2
        push byte 0
        db 6Ah, v                       ; push imm8: the vector
        jmp host_exception
  %elif v >= PIC1_VECTOR_BASE && v < HOST_EXCEPTIONS
        db 6Ah, v
        jmp host_irq_or_exception
  %elif v >= PIC2_VECTOR_BASE && v < PIC2_VECTOR_BASE + PIC_LINES
        db 6Ah, v
        jmp host_irq_or_int
  %elif v == INT_DOS
        db 6Ah, v
        jmp host_int21
  %elif v == INT_MULTIPLEX
        db 6Ah, v
        jmp host_int2f_pm
  %elif v == INT_DPMI
        db 6Ah, v
        jmp host_int31
  %elif v == INT_NMI
        db 6Ah, v
        jmp host_nmi
  %else
        db 6Ah, v
        jmp host_reflect_entry
  %endif
        times host_int_stubs + (v + 1) * HOST_STUB_BYTES - $ nop
%assign v v + 1
%endrep

; Before HANDLER_ENTRY, with the stub's vector at [ESP]: to host_deliver
; (pm_vectors.asm) when the client has a handler for the vector.  Flags
; lost, registers kept.  (The IRQs' vectors have gates of their own for
; that, which leave the IRQs' way as short as it was.)
%macro TO_CLIENT_HANDLER 0
        push eax
        movzx eax, byte [esp + 4]
        cmp word [ss:priv.pm_selector + eax * 2], 0
        pop eax
        jne host_deliver
%endmacro

; ZF clear when the IRQ of the stub's vector is in service at the PIC whose
; command port and vector base are given.  Keeps every register.
%macro IRQ_IN_SERVICE 2
        push eax
        push ecx
        mov al, PIC_READ_ISR
        out %1, al
        in al, %1
        mov ah, al
        mov al, PIC_READ_IRR
        out %1, al
        mov cl, [esp + 8]
        sub cl, %2
        shr ah, cl
        test ah, 1
        pop ecx
        pop eax
%endmacro

; Vectors 08h-0Fh: an IRQ when its bit is set in the master PIC's
; in-service register, else an exception.  Vector 0Fh with the bit clear is
; a spurious IRQ 7 (exception 15 does not exist) and is dropped.
host_irq_or_exception:
        IRQ_IN_SERVICE PIC1_COMMAND, PIC1_VECTOR_BASE
        jnz host_irq_entry
.exception:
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

; Vectors 70h-77h: IRQ 8-15 when the bit is set in the slave PIC's
; in-service register, else a software interrupt from the client (their
; gates are open to it, as for every vector from 10h on).  IRQ 13 is an x87
; error (exceptions.asm).
host_irq_or_int:
        IRQ_IN_SERVICE PIC2_COMMAND, PIC2_VECTOR_BASE
        jz host_reflect_entry
        cmp byte [esp + X_VECTOR], PIC2_VECTOR_BASE + X87_ERROR_IRQ - PIC_LINES
        je host_x87_error
        jmp host_irq_entry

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
        TO_CLIENT_HANDLER
        HANDLER_ENTRY
        call host_reflect
        jmp host_return

; An IRQ: the client did not ask for it, and continues as it was.
host_irq_entry:
        HANDLER_ENTRY
        call host_reflect_in
        jmp host_return

; The NMI, reflected like an IRQ.  IF does not hold it off, so it can also
; come in the host's own code at level 0, where a trip to real mode may be
; half prepared: what the trip carries (priv.trip) is kept on the stack
; across it.  The mode switches themselves run with the NMI masked
; (mode_switch.asm), the IDT and the mode not yet matching there.
host_nmi:
        HANDLER_ENTRY
        sub esp, HOST_TRIP_STACK_BYTES
        mov esi, priv.trip
        mov edi, esp
        mov ecx, HOST_TRIP_BYTES
        rep movsb
        call host_reflect_in
        mov esi, esp
        mov edi, priv.trip
        mov ecx, HOST_TRIP_BYTES
        rep movsb
        add esp, HOST_TRIP_STACK_BYTES
        jmp host_return

host_int21:
        TO_CLIENT_HANDLER
        HANDLER_ENTRY
.body:  cmp byte [ebp + F_EAX + 1], DOS_EXIT
        je .exit
        call host_reflect
        jmp host_return
.exit:  mov al, [ebp + F_EAX]
        jmp host_terminate

host_int2f_pm:
        TO_CLIENT_HANDLER
        HANDLER_ENTRY
.body:  cmp word [ebp + F_EAX], MPX_DPMI_CPU_MODE
        jne .other
        mov word [ebp + F_EAX], 0
        jmp host_return
.other: call host_reflect
        jmp host_return

; Back to the client.  A data segment register whose descriptor the client
; freed, made unreadable or marked not present (0009h while the register
; holds it) is returned as 0 rather than faulting here: VERR passes a
; descriptor that is not present, so its present bit is read with LAR.
host_return:
        mov ecx, 4
        xor ebx, ebx
.check: movzx eax, word [esp + ebx]
        test ax, ~SELECTOR_RPL_MASK
        jz .ok
        verr ax
        jnz .null
        lar edx, eax
        test dh, DESC_PRESENT
        jnz .ok
.null:  mov word [esp + ebx], 0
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
; flags in, general registers and the status flags out, as a software
; interrupt's handler returns them.
host_reflect:
        call host_reflect_in
        mov esi, priv.rm_call
        lea edi, [ebp + F_EDI]
        mov ecx, RMC_GENERAL_DWORDS
        rep movsd
        movzx eax, word [priv.rm_call + RMC_FLAGS]
        and eax, FLAGS_RETURNED
        and dword [ebp + F_EFLAGS], ~FLAGS_RETURNED
        or [ebp + F_EFLAGS], eax
        ret

; Runs the frame's vector in real mode with its general registers and
; flags, and hands nothing back: how a hardware interrupt is reflected.
host_reflect_in:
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
        jmp host_real_call

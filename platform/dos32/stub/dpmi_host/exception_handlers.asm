; INT 31h functions 0202h and 0203h: the client's handlers of the CPU's
; exceptions 00h-1Fh.  An exception in the client with a handler
; (priv.exc_selector nonzero) calls it at the client's level, on the host's
; exception stack (SEL_EXCEPTION_STACK; further down it when the handler
; itself faults), interrupts off, the client's registers as they were, with
; the 32-bit frame
;   [ESP]      return EIP   \  a far return into the host (RETF)
;   [ESP+04h]  return CS    /
;   [ESP+08h]  error code
;   [ESP+0Ch]  EIP, CS, EFLAGS, ESP, SS of the fault
; The handler may change the last five; RETF takes it to
; host_exception_return (an INT 31h through SEL_DEFAULTS), and the host
; resumes the client there with the registers the handler left.  Each
; exception's default, which 0202h returns and a handler may chain to
; (JMP FAR with the frame as it came), is the host's report and end.
; The x87 error that comes on IRQ 13 is always reported; exceptions 10h-1Fh
; never come from the client (CR0.AM and CR0.NE are clear), so their
; handlers are kept and not called.

HOST_EXCEPTION_FRAME    equ 32    ; bytes of the frame above
HOST_EXCEPTION_SAVED    equ 40    ; PUSHAD, DS and ES over the CPU's frame

        bits 32

; The defaults, then the return, each an INT 31h at the client's level.
host_exception_defaults:
%rep HOST_CLIENT_EXCEPTIONS
        int INT_DPMI
%endrep
host_exception_return:
        int INT_DPMI
host_exception_stubs_end:

; From host_exception, when the client has a handler for the exception:
; ESP holds the exception frame (X_*), from level 3.
host_exception_deliver:
        pushad
        push ds
        push es
        mov ax, SEL_DATA
        mov ds, ax
        mov ax, SEL_EXCEPTION_STACK | HOST_CPL
        mov es, ax
        cld
        mov edi, HOST_EXCEPTION_STACK_BYTES
        mov ax, [esp + HOST_EXCEPTION_SAVED + X_SS]
        and ax, ~SELECTOR_RPL_MASK
        cmp ax, SEL_EXCEPTION_STACK
        jne .top
        mov edi, [esp + HOST_EXCEPTION_SAVED + X_ESP]
.top:   sub edi, HOST_EXCEPTION_FRAME
        jb .full                        ; faults nested past the stack: reported
        mov dword [es:edi], host_exception_return
        mov dword [es:edi + 4], SEL_DEFAULTS | HOST_CPL
        push edi
        lea esi, [esp + 4 + HOST_EXCEPTION_SAVED + X_ERROR]
        add edi, 8
        mov ecx, (HOST_EXCEPTION_FRAME - 8) / 4
        rep movsd
        pop edi
        movzx eax, byte [esp + HOST_EXCEPTION_SAVED + X_VECTOR]
        mov edx, [priv.exc_offset + eax * 4]
        mov [esp + HOST_EXCEPTION_SAVED + X_EIP], edx
        movzx edx, word [priv.exc_selector + eax * 2]
        mov [esp + HOST_EXCEPTION_SAVED + X_CS], edx
        and dword [esp + HOST_EXCEPTION_SAVED + X_EFLAGS], ~(FLAG_INTERRUPT | FLAG_TRAP | FLAG_NESTED_TASK)
        mov [esp + HOST_EXCEPTION_SAVED + X_ESP], edi
        mov dword [esp + HOST_EXCEPTION_SAVED + X_SS], SEL_EXCEPTION_STACK | HOST_CPL
        pop es
        pop ds
        popad
        add esp, 8                      ; vector and error code
        iretd
.full:  pop es
        pop ds
        popad
        jmp host_exception.report

; From host_default_chain (INT 31h through SEL_DEFAULTS, the frame of
; HANDLER_ENTRY), EAX = the offset of its INT 31h past the first default's:
; a handler's RETF to host_exception_return, or its chaining to a default.
host_exception_chain:
        push eax
        xor ecx, ecx
        call host_client_stack
        pop eax
        shr eax, 1                      ; HOST_DEFAULT_BYTES
        cmp eax, HOST_CLIENT_EXCEPTIONS
        je .resume
        ; A default: the report of the exception in the frame.
        push dword [fs:edi + 1Ch]       ; X_SS
        push dword [fs:edi + 18h]       ; X_ESP
        push dword [fs:edi + 14h]       ; X_EFLAGS
        push dword [fs:edi + 10h]       ; X_CS
        push dword [fs:edi + 0Ch]       ; X_EIP
        push dword [fs:edi + 8]         ; X_ERROR
        push eax                        ; X_VECTOR
        jmp host_exception.report
.resume:
        mov eax, [fs:edi + 4]
        mov [ebp + F_EIP], eax
        movzx eax, word [fs:edi + 8]
        or al, HOST_CPL
        mov [ebp + F_CS], eax
        mov eax, [fs:edi + 0Ch]
        and eax, HOST_CLIENT_EFLAGS
        or eax, FLAG_IOPL_3 | FLAG_RESERVED_1
        mov [ebp + F_EFLAGS], eax
        mov eax, [fs:edi + 10h]
        mov [ebp + F_ESP], eax
        movzx eax, word [fs:edi + 14h]
        or al, HOST_CPL
        mov [ebp + F_SS], eax
        jmp host_return

; 0202h: BL -> CX:EDX.
host_get_exception_handler:
        movzx ebx, byte [ebp + F_EBX]
        cmp ebx, HOST_CLIENT_EXCEPTIONS
        jae host_invalid_value
        ANSWER_HANDLER priv.exc_selector, priv.exc_offset, host_exception_defaults

; 0203h: BL, CX:EDX; as 0205h (pm_vectors.asm) checks it.
host_set_exception_handler:
        movzx ebx, byte [ebp + F_EBX]
        cmp ebx, HOST_CLIENT_EXCEPTIONS
        jae host_invalid_value
        STORE_HANDLER priv.exc_selector, priv.exc_offset, host_exception_defaults
        jmp host_ok

; A CPU exception in the client (or the host), or an x87 error arriving on
; IRQ 13: the one-line report on standard error, in text mode, then the end
; with HOST_FAULT_STATUS; or, for an exception in the client that it has a
; handler for (0203h), that handler (exception_handlers.asm).

HOST_FAULT_STATUS       equ 0FFh  ; exit status after a CPU exception
STACK_FAULT_VECTOR      equ 0Ch
PROTECTION_FAULT_VECTOR equ 0Dh
STACK_OVERFLOW_MARGIN   equ 64    ; ESP this close to offset 0: a push ran out

        bits 32

; A CPU exception: one line on standard error in text mode, then the end:
;   CPU exception 0Dh (general protection) at 003F:00000018, error code 1234
; ("DPMI host exception ..." when the host's own code faulted), or
;   stack overflow: CPU exception 0Ch (stack fault) at 003F:00010018
; for a stack fault or general protection in the client with its ESP at
; the bottom of its stack segment or wrapped past its limit: the 32-bit
; loader puts a program's stack at offset 0 of its image (image.ld), so
; that is where an overflow ends.
; ESP holds the exception frame (vector, error code, EIP, CS; from level 3
; also EFLAGS, ESP, SS).
host_exception:
        test byte [esp + X_CS], SELECTOR_RPL_MASK
        jz .report                      ; the host's own code
        push eax
        movzx eax, byte [esp + 4 + X_VECTOR]
        cmp word [ss:priv.exc_selector + eax * 2], 0
        pop eax
        jne host_exception_deliver      ; the client's handler (exception_handlers.asm)
.report:
        mov ax, SEL_DATA
        mov ds, ax
        mov es, ax
        mov ss, ax
        mov eax, [esp + X_VECTOR]
        mov ebx, [esp + X_ERROR]
        mov ecx, [esp + X_EIP]
        mov edx, [esp + X_CS]
        xor ebp, ebp                    ; 1 for a stack overflow
        test dl, SELECTOR_RPL_MASK
        jz .judged
        cmp al, STACK_FAULT_VECTOR
        je .stack
        cmp al, PROTECTION_FAULT_VECTOR
        jne .judged
.stack: mov esi, [esp + X_ESP]
        cmp esi, STACK_OVERFLOW_MARGIN
        jb .overflow
        lsl edi, [esp + X_SS]
        jnz .judged                     ; no valid SS: not the stack's doing
        dec esi                         ; the lowest byte of the stack in use
        cmp esi, edi
        jbe .judged
.overflow:
        inc ebp
.judged:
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
        test ebp, ebp
        jz .kind
        mov esi, host_msg_overflow
        call host_copy_string
.kind:  mov esi, host_msg_client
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
        pop eax                         ; error code
        test ebp, ebp
        jnz .ended                      ; the line has no room for it
        push eax
        mov esi, host_msg_error
        call host_copy_string
        pop eax                         ; error code
        mov ecx, 4
        call host_hex
.ended: mov esi, host_msg_end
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

; IRQ 13 in service: an unmasked x87 error, which with CR0.NE clear comes
; on the coprocessor's FERR# line rather than as exception 10h.  It is the
; client's exception 10h all the same, reported at the x87 instruction that
; raised it (the x87 keeps its offset; the segment is the interrupted
; client's CS).  The x87's error latch and the PICs are released first.
; ESP holds the stub's vector over the interrupt's frame.
host_x87_error:
        sub esp, X87_ENV_BYTES
        fnstenv [esp]
        mov eax, [esp + X87_ENV_FIP]
        add esp, X87_ENV_BYTES
        fnclex
        push eax
        xor al, al
        out X87_ERROR_LATCH, al
        mov al, PIC_EOI
        out PIC2_COMMAND, al
        out PIC1_COMMAND, al
        pop eax
        push dword [esp + 8]            ; the frame's CS: X_CS
        push eax                        ; X_EIP
        push byte 0                     ; X_ERROR
        push byte X87_ERROR_VECTOR      ; X_VECTOR
        jmp host_exception.report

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

; At most 79 characters with the longest name, so that the line fits.
host_msg_overflow       db "stack overflow: ", 0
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
        db "coprocessor error", 0         ; 10h, from IRQ 13

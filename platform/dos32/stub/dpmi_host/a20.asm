; The A20 line for the client: on at the mode switch through the XMS
; driver when there is one, else by the fast gate (port 92h) or the
; keyboard controller, each checked by whether 1 MB still wraps; off again
; at the end the way it was put on.  Real mode, interrupts off, DS = the
; private block.

; How the host put A20 on (priv.a20_way), for the end to undo.
A20_AS_FOUND            equ 0     ; on already, or refused: nothing to undo
A20_BY_XMS              equ 1
A20_BY_FAST_GATE        equ 2     ; priv.fast_gate: port 92h as it was
A20_BY_KBC              equ 3
A20_CHECKS              equ 1000  ; probes after a gate's write, until it shows

        bits 16

; Puts A20 on; carry set (host_refusal says why) when it stays off.
host_a20_enable:
        mov ax, MPX_XMS_PRESENT
        int INT_MULTIPLEX
        cmp al, XMS_INSTALLED
        jne .no_xms
        push es
        mov ax, MPX_XMS_ENTRY
        int INT_MULTIPLEX
        mov [priv.xms_entry], bx
        mov [priv.xms_entry + 2], es
        mov byte [priv.xms_blocks], 1
        pop es
        mov ah, XMS_LOCAL_ENABLE_A20
        call far [priv.xms_entry]
        cmp ax, 1
        jne .refuse
        mov byte [priv.a20_way], A20_BY_XMS
        clc
        ret
.no_xms:
        call host_a20_is_on
        je .on
        in al, SYSTEM_CONTROL_A
        mov [priv.fast_gate], al
        cmp al, 0FFh                    ; no such port
        je .kbc
        and al, ~SYSTEM_CONTROL_RESET
        or al, SYSTEM_CONTROL_A20
        out SYSTEM_CONTROL_A, al
        mov byte [priv.a20_way], A20_BY_FAST_GATE
        call host_a20_wait_on
        je .on
        mov al, [priv.fast_gate]
        and al, ~SYSTEM_CONTROL_RESET
        out SYSTEM_CONTROL_A, al
.kbc:   mov ah, KBC_OUTPUT_A20_ON
        call host_kbc_output
        mov byte [priv.a20_way], A20_BY_KBC
        call host_a20_wait_on
        je .on
        mov ah, KBC_OUTPUT_A20_OFF
        call host_kbc_output
        mov byte [priv.a20_way], A20_AS_FOUND
.refuse:
        mov word [cs:host_refusal], host_msg_no_a20
        stc
        ret
.on:    clc
        ret

; Puts A20 back as host_a20_enable found it.  Interrupts on or off.
host_a20_restore:
        mov al, [priv.a20_way]
        cmp al, A20_BY_XMS
        jne .not_xms
        mov ah, XMS_LOCAL_DISABLE_A20
        call far [priv.xms_entry]
        ret
.not_xms:
        cmp al, A20_BY_FAST_GATE
        jne .not_fast
        mov al, [priv.fast_gate]
        and al, ~SYSTEM_CONTROL_RESET
        out SYSTEM_CONTROL_A, al
        ret
.not_fast:
        cmp al, A20_BY_KBC
        jne .done
        pushf
        cli                             ; the BIOS's IRQ 1 handler talks to it too
        mov ah, KBC_OUTPUT_A20_OFF
        call host_kbc_output
        popf
.done:  ret

; ZF set when A20 is on: a word written at 0000:0500h does not show at
; FFFF:0510h, 1 MB further on.  Both words are put back.
host_a20_is_on:
        push ds
        push es
        push ax
        push bx
        push cx
        xor ax, ax
        mov ds, ax
        dec ax
        mov es, ax
        mov bx, [A20_PROBE_OFFSET]
        mov cx, [es:A20_PROBE_OFFSET + A20_PROBE_WRAP]
        mov word [A20_PROBE_OFFSET], A20_PATTERN
        mov word [es:A20_PROBE_OFFSET + A20_PROBE_WRAP], ~A20_PATTERN & 0FFFFh
        cmp word [A20_PROBE_OFFSET], A20_PATTERN
        mov [es:A20_PROBE_OFFSET + A20_PROBE_WRAP], cx
        mov [A20_PROBE_OFFSET], bx
        pop cx
        pop bx
        pop ax
        pop es
        pop ds
        ret
A20_PATTERN             equ 0A20Fh

; ZF set once A20 shows on, within A20_CHECKS probes.
host_a20_wait_on:
        push cx
        mov cx, A20_CHECKS
.check: call host_a20_is_on
        je .done
        loop .check                     ; LOOP leaves ZF clear from the last probe
.done:  pop cx
        ret

; Writes AH to the keyboard controller's output port, waiting for the
; controller to take each byte (for a bounded time).
host_kbc_output:
        call host_kbc_wait
        mov al, KBC_WRITE_OUTPUT
        out KBC_COMMAND, al
        call host_kbc_wait
        mov al, ah
        out KBC_DATA, al
        jmp host_kbc_wait

; Waits until the keyboard controller's input buffer is empty, or 65536
; reads of its status.
host_kbc_wait:
        push cx
        xor cx, cx
.wait:  in al, KBC_STATUS
        test al, KBC_INPUT_FULL
        loopnz .wait
        pop cx
        ret

host_msg_no_a20         db "the DPMI host cannot enable the A20 line", 0

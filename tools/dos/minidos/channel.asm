; Output through port E9h in channels (see minidos.inc): switching
; channels, bytes with the escape byte doubled, and text for the log and
; the report - strings from CS, hex and decimal numbers.  Every routine
; keeps every register but the flags.

        bits 16

current_channel db 0

; Switches to channel AL unless it is the current one.
ch_select:
        cmp al, [cs:current_channel]
        je .same
        mov [cs:current_channel], al
        push ax
        mov al, CH_ESCAPE
        out BOCHS_E9_PORT, al
        pop ax
        out BOCHS_E9_PORT, al
.same:  ret

; Back to the idle channel, after a write.
ch_idle:
        push ax
        mov al, CH_IDLE
        call ch_select
        pop ax
        ret

; AL as one byte of data on the current channel.
ch_byte:
        cmp al, CH_ESCAPE
        jne .plain
        out BOCHS_E9_PORT, al
.plain: out BOCHS_E9_PORT, al
        ret

; CX bytes at DS:SI.
ch_bytes:
        push ax
        push cx
        push si
        jcxz .done
.next:  lodsb
        call ch_byte
        loop .next
.done:  pop si
        pop cx
        pop ax
        ret

; The log channel, and "minidos: " to start a line there.
log_start:
        push ax
        push si
        mov al, CH_LOG
        call ch_select
        mov si, msg_minidos
        call text
        pop si
        pop ax
        ret

; The zero-terminated string at CS:SI.
text:
        push ax
        push si
.next:  mov al, [cs:si]
        test al, al
        jz .done
        call ch_byte
        inc si
        jmp .next
.done:  pop si
        pop ax
        ret

text_newline:
        push ax
        mov al, 10
        call ch_byte
        pop ax
        ret

; The end of a log line: the newline, and the idle channel.
log_end:
        call text_newline
        jmp ch_idle

text_space:
        push ax
        mov al, ' '
        call ch_byte
        pop ax
        ret

; AX as four hex digits, AL as two.
text_hex4:
        xchg al, ah
        call text_hex2
        xchg al, ah
text_hex2:
        push ax
        push cx
        mov ah, al
        mov cl, 4
        shr al, cl
        call .digit
        mov al, ah
        call .digit
        pop cx
        pop ax
        ret
.digit: and al, 0Fh
        add al, '0'
        cmp al, '9'
        jbe .out
        add al, 'A' - '0' - 10
.out:   jmp ch_byte

; AX in decimal.
text_decimal:
        push ax
        push bx
        push cx
        push dx
        mov bx, 10
        xor cx, cx
.divide:
        xor dx, dx
        div bx
        push dx
        inc cx
        test ax, ax
        jnz .divide
.emit:  pop ax
        add al, '0'
        call ch_byte
        loop .emit
        pop dx
        pop cx
        pop bx
        pop ax
        ret

msg_minidos     db "minidos: ", 0

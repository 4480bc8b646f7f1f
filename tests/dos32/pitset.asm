; PITSET.COM M RRRR PPPP: leaves PIT channel 0 as another program may,
; for the next program's first reading of the tick clock: mode M (a digit,
; 2 or 3), reload RRRR (four hex digits, 0000 counting 65536), and exits
; once the running count has come down to PPPP or below (four hex digits;
; in mode 3, where the count steps by 2 twice a period, in either half).
; The phase at the next program's start is that less DOS's exit and load.
; Prints "pit M RRRR PPPP", or a usage line and exit status 1.
        cpu 386
        org 100h

%include "dos.inc"
%include "pit.inc"
%include "print.inc"

TAIL            equ 81h         ; the command tail in the PSP
PIT_CH0_LOHI    equ 30h         ; channel 0, low then high byte, binary
MODE_SHIFT      equ 1           ; the mode's bits in the control word
POLL_ROUNDS     equ 64          ; of 65536 latches each: far past a period

start:
        mov si, TAIL
        call skip_blanks
        lodsb
        sub al, '0'
        cmp al, 5
        ja usage
        mov [mode], al
        call skip_blanks
        call hex4
        jc usage
        mov [reload], ax
        call skip_blanks
        call hex4
        jc usage
        mov [phase], ax

        cli
        mov al, [mode]
        shl al, MODE_SHIFT
        or al, PIT_CH0_LOHI
        out PIT_CONTROL, al
        mov ax, [reload]
        out PIT_CHANNEL0, al
        mov al, ah
        out PIT_CHANNEL0, al
        sti

        ; Down to the phase: a latched count at or below it, but not 0 (a
        ; reload of 0 reads 0 at its start too).
        mov dx, POLL_ROUNDS
.round: xor cx, cx
.poll:  mov al, PIT_LATCH_CH0
        out PIT_CONTROL, al
        in al, PIT_CHANNEL0
        mov bl, al
        in al, PIT_CHANNEL0
        mov bh, al
        test bx, bx
        jz .next
        cmp bx, [phase]
        jbe .there
.next:  loop .poll
        dec dx
        jnz .round
.there:
        mov dx, msg_pit
        call print_string
        mov al, [mode]
        HEX_DIGIT
        mov [digit], al
        mov dx, digit
        call print_string
        mov ax, [reload]
        call print_hex4
        mov dx, msg_space
        call print_string
        mov ax, [phase]
        call print_hex4
        call print_newline
        mov ax, DOS_EXIT << 8
        int INT_DOS

usage:  mov dx, msg_usage
        call print_string
        call print_newline
        mov ax, (DOS_EXIT << 8) | 1
        int INT_DOS

skip_blanks:
        cmp byte [si], ' '
        jne .done
        inc si
        jmp skip_blanks
.done:  ret

; Four hex digits at SI -> AX, SI past them; carry set on anything else.
hex4:   xor bx, bx
        mov cx, 4
.digit: lodsb
        or al, 20h                      ; small letters
        sub al, '0'
        cmp al, 9
        jbe .add
        sub al, 'a' - '0' - 10
        cmp al, 10
        jb .bad
        cmp al, 15
        ja .bad
.add:   shl bx, 4
        or bl, al
        loop .digit
        mov ax, bx
        clc
        ret
.bad:   stc
        ret

        PRINT_ROUTINES

msg_pit         db "pit ", 0
msg_space       db " ", 0
msg_usage       db "usage: PITSET M RRRR PPPP (mode digit, reload and phase in hex)", 0
digit           db 0, " ", 0
mode            db 0
reload          dw 0
phase           dw 0

; TICK.COM: whether the BIOS tick count moves, on standard output: "tick
; moves", or "tick stuck" when it has not changed after some 20 ticks' worth
; of polling (a program before it left IRQ 0 in service at the PIC).  Run
; after a program to show the machine still keeps time.
        cpu 8086
        org 100h

%include "bios.inc"
%include "dos.inc"
%include "print.inc"

POLL_ROUNDS     equ 256         ; of 65536 polls each: far past one tick
                                ; (55 ms) on DOSBox's and Bochs's rates

start:
        sti
        mov ax, BDA_SEGMENT
        mov es, ax
        mov bx, [es:BDA_TICK_COUNT_OFFSET]
        mov dx, msg_moves
        mov si, POLL_ROUNDS
.round: xor cx, cx
.poll:  cmp bx, [es:BDA_TICK_COUNT_OFFSET]
        jne .said
        loop .poll
        dec si
        jnz .round
        mov dx, msg_stuck
.said:  call print_string
        call print_newline
        mov ax, DOS_EXIT << 8
        int INT_DOS

        PRINT_ROUTINES

msg_moves       db "tick moves", 0
msg_stuck       db "tick stuck", 0

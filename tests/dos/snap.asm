; SNAP.COM: the machine state a DOS program must leave as it found it, on
; standard output, for comparing before and after:
;   free XXXX           largest free block of conventional memory, paragraphs
;   pic XX XX           the master and slave interrupt masks
;   a20 on|off          whether address line 20 is enabled
;   ivt VV SSSS:OOOO    each of the 256 interrupt vectors
        cpu 8086
        org 100h

%include "cpu.inc"
%include "dos.inc"
%include "pic.inc"
%include "print.inc"

STACK_BYTES     equ 256
A20_PROBE       equ 04F0h       ; intra-application communication area

start:
        ; DOS gave this .COM all memory: keep only its own paragraphs.
        mov sp, stack_top
        mov bx, (stack_top - $$ + PSP_BYTES + 15) >> PARAGRAPH_SHIFT
        mov ah, DOS_RESIZE
        int INT_DOS
        mov bx, DOS_ALL_MEMORY
        mov ah, DOS_ALLOCATE
        int INT_DOS                     ; fails, BX = the largest block
        mov dx, msg_free
        call print_string
        mov ax, bx
        call print_hex4
        call print_newline
        mov dx, msg_pic
        call print_string
        in al, PIC1_DATA
        call print_hex2
        mov dx, msg_space
        call print_string
        in al, PIC2_DATA
        call print_hex2
        call print_newline
        mov dx, msg_a20
        call print_string
        call a20_enabled
        mov dx, msg_on
        jnz .a20
        mov dx, msg_off
.a20:   call print_string
        call print_newline
        xor si, si
.vector:
        mov dx, msg_ivt
        call print_string
        mov ax, si
        call print_hex2
        mov dx, msg_space
        call print_string
        push ds
        xor ax, ax
        mov ds, ax
        mov bx, si
        shl bx, 1
        shl bx, 1
        mov cx, [bx]
        mov ax, [bx + 2]
        pop ds
        call print_hex4
        mov dx, msg_colon
        call print_string
        mov ax, cx
        call print_hex4
        call print_newline
        inc si
        cmp si, INTERRUPT_VECTORS
        jb .vector
        mov ax, DOS_EXIT << 8
        int INT_DOS

; ZF clear when A20 is on: the byte at 0000:04F0h (free for programs) is
; changed, and FFFF:0500h, the same address when the line is off, is
; compared with it before and after.
a20_enabled:
        push ds
        push es
        xor ax, ax
        mov ds, ax
        mov ax, 0FFFFh
        mov es, ax
        cli
        mov al, [A20_PROBE]
        mov ah, al
        not ah
        mov [A20_PROBE], ah
        cmp ah, [es:A20_PROBE + 10h]
        mov [A20_PROBE], al
        sti
        pop es
        pop ds
        ret

        PRINT_ROUTINES

msg_free        db "free ", 0
msg_pic         db "pic ", 0
msg_ivt         db "ivt ", 0
msg_a20         db "a20 ", 0
msg_on          db "on", 0
msg_off         db "off", 0
msg_space       db " ", 0
msg_colon       db ":", 0
                times STACK_BYTES db 0
stack_top:

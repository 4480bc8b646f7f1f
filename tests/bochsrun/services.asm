; Checks the DOS services the mini DOS gives a .COM, one line each ("ok -"
; or "not ok -", as tests/dos/check.h prints them): version, PSP, the
; environment, the block it was given, vectors, date and time, the drive,
; an open that finds no file, the memory
; functions with their errors, INT 2Fh and INT 33h saying there is no DPMI
; host, no XMS driver and no mouse driver.  Between the checks, 02h and
; 09h print "A" and "B C" on a line of their own.  Exit status: the number
; of failed checks.
        cpu     386
        org     100h

%include "cpu.inc"
%include "dos.inc"
%include "dpmi.inc"
%include "mouse.inc"
%include "xms.inc"
%include "minidos.inc"
%include "print.inc"
%include "check.inc"

KEPT_PARAS      equ 1000h       ; what the program keeps of its block
SMALL_PARAS     equ 10h

; FAIL_IF cc, label: to label with ZF clear (the check fails) when cc holds.
%macro FAIL_IF 2
        j%-1 %%no
        or sp, sp
        jmp %2
%%no:
%endmacro

start:
        mov [entry_sp], sp
        mov ax, [0FFFEh]
        mov [entry_top_word], ax

        mov ah, DOS_GET_VERSION
        int INT_DOS
        cmp ax, DOS_VERSION_MAJOR
        CHECK "30h: version 5.0"

        mov ah, DOS_GET_PSP
        int INT_DOS
        mov dx, bx
        mov ah, DOS_GET_PSP_51
        int INT_DOS
        mov ax, ds
        cmp bx, ax
        jne .psp
        cmp dx, ax
.psp:   CHECK "62h and 51h: the PSP is DS"

        cmp word [PSP_INT20], 20CDh
        jne .fields
        cmp word [PSP_DOS_CALL], 21CDh
        jne .fields
        movzx bx, byte [PSP_TAIL_LENGTH]
        cmp byte [PSP_TAIL + bx], 13
.fields: CHECK "PSP: INT 20h at 00h, INT 21h at 50h, the tail ends with CR"

        cmp word [entry_sp], 0FFFEh
        jne .stack
        cmp word [entry_top_word], 0
.stack: CHECK "SP = FFFEh with a zero word there"

        ; The environment: PATH=A:\, the end, the count 1, the path.
        mov es, [PSP_ENVIRONMENT]
        xor di, di
        mov si, env_want
        mov cx, ENV_WANT_BYTES
        repe cmpsb
        CHECK "2Ch: PATH=A:\ then A:\SERVICES.COM after the double zero"

        ; Both blocks belong to the PSP; the program's is the last and ends
        ; where PSP 02h says.
        mov ax, [PSP_ENVIRONMENT]
        dec ax
        mov es, ax
        mov ax, ds
        cmp [es:MCB_OWNER], ax
        jne .owners
        dec ax
        mov es, ax
        mov ax, ds
        cmp [es:MCB_OWNER], ax
        jne .owners
        cmp dword [es:MCB_NAME], 'SERV'
        jne .owners
        cmp dword [es:MCB_NAME + 4], 'ICES'
.owners: CHECK "the environment and the program's block are the PSP's, named SERVICES"
        mov ax, ds
        add ax, [es:MCB_PARAGRAPHS]
        cmp ax, [PSP_MEMORY_END]
        jne .top
        cmp byte [es:MCB_SIGNATURE], MCB_LAST
.top:   CHECK "the .COM has the last block, to PSP 02h"
        mov ax, [es:MCB_PARAGRAPHS]
        mov [whole_block], ax

        ; 25h and 35h.
        mov ax, (DOS_GET_VECTOR << 8) | SPARE_VECTOR
        int INT_DOS
        mov [old_vector], bx
        mov [old_vector + 2], es
        push ds
        mov dx, 5678h
        mov ax, 1234h
        mov ds, ax
        mov ax, (DOS_SET_VECTOR << 8) | SPARE_VECTOR
        int INT_DOS
        pop ds
        mov ax, (DOS_GET_VECTOR << 8) | SPARE_VECTOR
        int INT_DOS
        mov ax, es
        cmp ax, 1234h
        jne .vector
        cmp bx, 5678h
.vector: pushf
        push ds
        lds dx, [old_vector]
        mov ax, (DOS_SET_VECTOR << 8) | SPARE_VECTOR
        int INT_DOS
        pop ds
        popf
        CHECK "25h then 35h: the vector comes back"

        mov ah, DOS_GET_DATE
        int INT_DOS
        cmp cx, 2000
        jne .date
        cmp dx, 0101h
        jne .date
        cmp al, 6
.date:  CHECK "2Ah: 2000-01-01, a Saturday"

        mov ah, DOS_GET_TIME
        int INT_DOS
        cmp cx, 0C00h
        jne .time
        cmp dh, 10
        jae .time
        cmp dl, 100
        setb al
        cmp al, 1
.time:  CHECK "2Ch: 12:00, less than 10 seconds after"

        mov ax, DOS_GET_DRIVE << 8
        int INT_DOS
        cmp ax, DOS_GET_DRIVE << 8
        CHECK "19h: drive A:"

        mov dx, no_such_file
        mov ax, DOS_OPEN << 8
        int INT_DOS
        FAIL_IF nc, .open
        cmp ax, DOS_ERR_FILE_NOT_FOUND
.open:  CHECK "3Dh: no such file, error 2"

        mov dl, 'A'
        mov ah, DOS_PUT_CHAR
        int INT_DOS
        mov dx, dollar_string
        mov ah, DOS_PUT_STRING
        int INT_DOS

        ; The memory functions.
        mov bx, 1
        mov ah, DOS_ALLOCATE
        int INT_DOS
        call error_8_bx_0
        CHECK "48h with all memory the program's: error 8, BX = 0"

        push ds
        pop es
        mov bx, KEPT_PARAS
        mov ah, DOS_RESIZE
        int INT_DOS
        setc al
        cmp al, 0
        CHECK "4Ah: the program's block shrinks"

        mov bx, DOS_ALL_MEMORY
        mov ah, DOS_ALLOCATE
        int INT_DOS
        FAIL_IF nc, .largest
        cmp ax, DOS_ERR_NO_MEMORY
        jne .largest
        mov ax, [whole_block]
        sub ax, KEPT_PARAS + 1
        cmp bx, ax
.largest: CHECK "48h FFFFh: error 8, BX = the largest block, the rest of the old one"

        mov ah, DOS_ALLOCATE
        int INT_DOS                     ; BX: that largest block
        FAIL_IF c, .all
        mov [block_a], ax
        mov dx, ds
        add dx, NEXT_BLOCK
        cmp ax, dx
.all:   CHECK "48h of the largest block: right after the program's"
        mov bx, 1
        mov ah, DOS_ALLOCATE
        int INT_DOS
        call error_8_bx_0
        CHECK "48h with nothing free: error 8, BX = 0"
        mov es, [block_a]
        mov ah, DOS_FREE
        int INT_DOS
        setc al
        cmp al, 0
        CHECK "49h: the block is freed"

        mov ax, ds
        add ax, 5
        mov es, ax
        mov ah, DOS_FREE
        int INT_DOS
        FAIL_IF nc, .not_block
        cmp ax, DOS_ERR_INVALID_BLOCK
.not_block: CHECK "49h inside a block: error 9"

        push ds
        pop es
        mov bx, DOS_ALL_MEMORY
        mov ah, DOS_RESIZE
        int INT_DOS
        FAIL_IF nc, .grow
        cmp ax, DOS_ERR_NO_MEMORY
        jne .grow
        cmp bx, [whole_block]
.grow:  CHECK "4Ah past the free memory: error 8, BX = the most it can have"
        mov ah, DOS_RESIZE
        int INT_DOS                     ; BX: that most
        setc al
        cmp al, 0
        CHECK "4Ah to that size: the block grows over the free one"
        mov bx, KEPT_PARAS
        mov ah, DOS_RESIZE
        int INT_DOS

        ; First fit: a freed block is taken again for a smaller request.
        mov bx, SMALL_PARAS
        mov ah, DOS_ALLOCATE
        int INT_DOS
        mov [block_a], ax
        mov ah, DOS_ALLOCATE
        int INT_DOS
        mov [block_b], ax
        mov es, [block_a]
        mov ah, DOS_FREE
        int INT_DOS
        mov bx, SMALL_PARAS / 2
        mov ah, DOS_ALLOCATE
        int INT_DOS
        cmp ax, [block_a]
        CHECK "48h: first fit, into a freed block"

        ; A damaged MCB on the way: error 7.
        mov ax, [block_b]
        dec ax
        mov es, ax
        mov byte [es:MCB_SIGNATURE], 'X'
        mov bx, SMALL_PARAS * 2
        mov ah, DOS_ALLOCATE
        int INT_DOS
        mov byte [es:MCB_SIGNATURE], MCB_MORE
        FAIL_IF nc, .damaged
        cmp ax, DOS_ERR_ARENA_DESTROYED
.damaged: CHECK "48h past a damaged MCB: error 7"
        mov es, [block_a]
        mov ah, DOS_FREE
        int INT_DOS
        mov es, [block_b]
        mov ah, DOS_FREE
        int INT_DOS

        ; No DPMI host, no XMS driver, no mouse driver.
        mov ax, MPX_DPMI_GET_ENTRY
        int INT_MULTIPLEX
        cmp ax, MPX_DPMI_GET_ENTRY
        CHECK "INT 2Fh 1687h: AX stays, no DPMI host"
        mov ax, MPX_XMS_PRESENT
        int INT_MULTIPLEX
        cmp al, 0
        CHECK "INT 2Fh 4300h: AL stays 00h, no XMS driver"
        mov ax, MOUSE_RESET
        int INT_MOUSE
        cmp ax, MOUSE_RESET
        CHECK "INT 33h 0000h: AX stays 0, no mouse driver"

        mov al, [failures]
        mov ah, DOS_EXIT
        int INT_DOS

; ZF set when carry was set with AX = 8 and BX = 0.
error_8_bx_0:
        jnc .no
        cmp ax, DOS_ERR_NO_MEMORY
        jne .no
        cmp bx, 0
        ret
.no:    or al, 1                        ; ZF clear
        ret

; "ok - " or "not ok - " by ZF, then the name at SI, CR LF.
        CHECK_ROUTINES
        PRINT_ROUTINES

SPARE_VECTOR    equ 60h         ; a user vector nobody hooks
NEXT_BLOCK      equ KEPT_PARAS + 1 ; the block after the program's, from the PSP
dollar_string   db 13, 10, "B C", 13, 10, DOS_STRING_END
no_such_file    db "NOSUCH.XYZ", 0
env_want        db "PATH=A:\", 0, 0, 1, 0, "A:\SERVICES.COM", 0
ENV_WANT_BYTES  equ $ - env_want
entry_sp        dw 0
entry_top_word  dw 0
whole_block     dw 0
old_vector      dd 0
block_a         dw 0
block_b         dw 0

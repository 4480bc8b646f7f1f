; LEAKCHK.COM: prints what a program run must leave as it found it, one
; item a line, so that two snapshots taken around repeated runs of a program
; in one DOS session can be compared with diff:
;   free PPPP          largest free conventional memory block, paragraphs
;   pic MM SS          master and slave PIC interrupt masks
;   int NN SSSS:OOOO   each of the 256 interrupt vectors
        cpu     386
        org     100h

DOS             equ 21h
DOS_ALLOCATE    equ 48h
DOS_RESIZE      equ 4Ah
OWN_PARAGRAPHS  equ 1000h               ; this program's 64 KB segment
DOS_WRITE       equ 40h
DOS_EXIT        equ 4Ch
STDOUT          equ 1
PIC1_DATA       equ 21h
PIC2_DATA       equ 0A1h

start:
        ; A .COM owns all free memory: give back all but its own segment,
        ; so that the figure below is what the rest of the session left.
        mov     ah, DOS_RESIZE
        mov     bx, OWN_PARAGRAPHS
        int     DOS                     ; ES = the program's PSP
        ; Asking for 1 MB fails and reports the largest block in BX.
        mov     ah, DOS_ALLOCATE
        mov     bx, 0FFFFh
        int     DOS
        mov     di, line
        mov     si, free_label
        call    copy
        mov     ax, bx
        call    hex16
        call    finish

        mov     di, line
        mov     si, pic_label
        call    copy
        in      al, PIC1_DATA
        call    hex8
        mov     al, ' '
        stosb
        in      al, PIC2_DATA
        call    hex8
        call    finish

        ; The vector table at 0000:0000, read through ES.
        xor     ax, ax
        mov     es, ax
        xor     cx, cx
.vector:
        push    ds
        pop     es
        mov     di, line
        mov     si, int_label
        call    copy
        mov     al, cl
        call    hex8
        mov     al, ' '
        stosb
        xor     bx, bx
        mov     es, bx
        mov     bx, cx
        shl     bx, 2
        mov     dx, [es:bx]             ; offset
        mov     ax, [es:bx + 2]         ; segment
        push    ds
        pop     es
        call    hex16
        mov     al, ':'
        stosb
        mov     ax, dx
        call    hex16
        call    finish
        inc     cx
        cmp     cx, 256
        jb      .vector

        mov     ax, DOS_EXIT << 8
        int     DOS

; copy: the NUL-terminated string at SI to DI.
copy:
        lodsb
        test    al, al
        jz      .done
        stosb
        jmp     copy
.done:
        ret

; hex16: AX as four hex digits at DI; hex8: AL as two.
hex16:
        push    ax
        mov     al, ah
        call    hex8
        pop     ax
hex8:
        push    ax
        shr     al, 4
        call    .digit
        pop     ax
        and     al, 0Fh
.digit:
        and     al, 0Fh
        add     al, '0'
        cmp     al, '9'
        jbe     .store
        add     al, 'A' - '9' - 1
.store:
        stosb
        ret

; finish: CR LF after the text at line..DI, written to standard output.
finish:
        push    cx
        push    dx
        mov     ax, 0A0Dh
        stosw
        mov     cx, di
        sub     cx, line
        mov     dx, line
        mov     bx, STDOUT
        mov     ah, DOS_WRITE
        int     DOS
        pop     dx
        pop     cx
        ret

free_label      db 'free ', 0
pic_label       db 'pic ', 0
int_label       db 'int ', 0
line            times 32 db 0

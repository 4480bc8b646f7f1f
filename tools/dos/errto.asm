; ERRTO.COM - runs a program with its standard error in C:\DOSRUN\ERR.TXT.
;
; COMMAND.COM redirects standard output only, so dosrun starts each run of
; the program through this: it appends handle 2 to ERR.TXT (which dosrun
; makes empty beforehand), runs the program named in the 16 bytes at file
; offset 3 (dosrun writes "C:\NAME.EXT" there, NUL-ended) with this one's
; own command tail, FCBs and environment, and exits with its exit status.
; The tail passes through untouched, so the program sees what COMMAND.COM
; would have given it.  Errors go to standard output and give status 255.
;
; Assemble: nasm -f bin -o ERRTO.COM errto.asm

        cpu     8086
        org     100h

        jmp     near start
program db      "C:\PROGRAM.COM", 0
        times   3 + 16 - ($ - $$) db 0

start:
        mov     sp, stack_top
        ; Keep only this program's paragraphs, so the child gets the rest.
        mov     bx, (stack_top - $$ + 100h + 15) / 16
        mov     ah, 4Ah
        int     21h

        mov     dx, err_name
        mov     ax, 3D01h               ; open for writing
        int     21h
        jc      cannot_open
        mov     bx, ax
        mov     ax, 4202h               ; to its end: the runs append
        xor     cx, cx
        xor     dx, dx
        int     21h
        mov     cx, 2
        mov     ah, 46h                 ; handle 2 now names ERR.TXT
        int     21h
        jc      cannot_open
        mov     ah, 3Eh
        int     21h

        mov     [parameters + 4], cs
        mov     [parameters + 8], cs
        mov     [parameters + 12], cs
        mov     dx, program
        mov     bx, parameters
        mov     ax, 4B00h
        int     21h
        mov     bx, cs                  ; DOS 2 loses all registers but CS:IP
        mov     ds, bx
        mov     es, bx
        cli
        mov     ss, bx
        mov     sp, stack_top
        sti
        jc      cannot_run
        mov     ah, 4Dh                 ; the program's exit status
        int     21h
        mov     ah, 4Ch
        int     21h

cannot_open:
        mov     dx, msg_open
        jmp     fail
cannot_run:
        mov     dx, msg_run
fail:
        mov     ah, 09h
        int     21h
        mov     ax, 4CFFh
        int     21h

err_name   db   "C:\DOSRUN\ERR.TXT", 0
msg_open   db   "ERRTO: cannot open C:\DOSRUN\ERR.TXT", 13, 10, "$"
msg_run    db   "ERRTO: cannot start the program", 13, 10, "$"
parameters dw   0                       ; the environment: this one's
           dw   80h, 0                  ; the command tail: this one's
           dw   5Ch, 0                  ; the FCBs: this one's
           dw   6Ch, 0

        align   2
        times   128 db 0
stack_top:

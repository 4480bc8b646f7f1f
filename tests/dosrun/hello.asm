; Prints "hello" CR LF, then a line of bytes that text-mode handling would
; mangle (NUL, Ctrl-Z, FFh, a bare LF, CR LF), and exits with status 7.
        cpu     8086
        org     100h
        mov     ah, 40h
        mov     bx, 1
        mov     cx, msg_len
        mov     dx, msg
        int     21h
        mov     ax, 4C07h
        int     21h
msg     db      "hello", 13, 10, "raw:", 0, 1Ah, 0FFh, 10, 13, 10
msg_len equ     $ - msg

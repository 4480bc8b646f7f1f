; Prints "hello" CR LF, then a line of bytes that text-mode handling would
; mangle (NUL, Ctrl-Z, FFh, a bare LF, CR LF), and exits with status 7.
        cpu     8086
        org     100h

%include "dos.inc"
%include "print.inc"

        mov     cx, msg_len
        mov     dx, msg
        call    print_bytes
        mov     ax, (DOS_EXIT << 8) | 7
        int     INT_DOS

        PRINT_ROUTINES

msg     db      "hello", 13, 10, "raw:", 0, 1Ah, 0FFh, 10, 13, 10
msg_len equ     $ - msg

; Writes "out" CR LF on standard output and "err" CR LF on standard error
; (handle 2), and exits with status 3.
        cpu     8086
        org     100h

%include "dos.inc"

        mov     ah, DOS_WRITE
        mov     bx, 1
        mov     cx, 5
        mov     dx, out_line
        int     INT_DOS
        mov     ah, DOS_WRITE
        mov     bx, 2
        mov     cx, 5
        mov     dx, err_line
        int     INT_DOS
        mov     ax, (DOS_EXIT << 8) | 3
        int     INT_DOS

out_line db     "out", 13, 10
err_line db     "err", 13, 10

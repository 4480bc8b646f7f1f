; MODECHK.COM - prints the video mode the BIOS data area records (the byte
; at 0040:0049) as "video mode XXh" and a CR LF, and exits with status 0.
; Run right after another program, it tells which mode that one left.
; It reads memory only: no BIOS call, no port access.
;
; Assembled by `assemble` of tests/dos/checks.sh, with the generated
; bios.inc and dos.inc and tests/dos/print.inc.

        cpu     8086
        org     100h

%include "bios.inc"
%include "dos.inc"
%include "print.inc"

start:
        push    ds
        mov     ax, BDA_SEGMENT
        mov     ds, ax
        mov     al, [BDA_VIDEO_MODE_OFFSET]
        pop     ds

        mov     dx, message
        call    print_string
        call    print_hex2
        mov     dx, suffix
        call    print_string
        call    print_newline
        mov     ax, DOS_EXIT << 8
        int     INT_DOS

        PRINT_ROUTINES

message         db "video mode ", 0
suffix          db "h", 0

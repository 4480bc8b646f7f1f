; MODECHK.COM - prints the video mode the BIOS data area records (the byte
; at 0040:0049) as "video mode XXh" and a CR LF, and exits with status 0.
; Run right after another program, it tells which mode that one left.
; It reads memory only: no BIOS call, no port access.
;
; Assemble: nasm -f bin -I DIR/ -o MODECHK.COM modechk.asm, DIR holding the
; bios.inc and dos.inc made from platform/pc/ by cmake/nasm_includes.cmake.

        cpu     8086
        org     100h

%include "bios.inc"
%include "dos.inc"

CR              equ 13
LF              equ 10
NIBBLE_BITS     equ 4
NIBBLE_MASK     equ 0Fh

start:
        push    ds
        mov     ax, BDA_SEGMENT
        mov     ds, ax
        mov     al, [BDA_VIDEO_MODE_OFFSET]
        pop     ds

        ; Two hex digits into the message.
        mov     bx, hex_digits
        mov     ah, al
        mov     cl, NIBBLE_BITS
        shr     al, cl
        xlat
        mov     [digits], al
        mov     al, ah
        and     al, NIBBLE_MASK
        xlat
        mov     [digits + 1], al

        mov     dx, message
        mov     cx, message_length
        mov     bx, DOS_STDOUT
        mov     ah, DOS_WRITE
        int     INT_DOS
        mov     ax, DOS_EXIT << 8
        int     INT_DOS

hex_digits      db "0123456789ABCDEF"
message         db "video mode "
digits          db "??h", CR, LF
message_length  equ $ - message

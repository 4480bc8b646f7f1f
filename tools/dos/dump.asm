; DUMP.COM - saves the VGA frame buffer and DAC palette to files.
;
; Writes FRAME.BIN (the 64,000 bytes at A000:0000-F9FFh, as the CPU reads
; them in the current video mode) and DAC.BIN (768 bytes: red, green, blue of
; DAC entry 0, then entry 1, ... as read back through ports 3C7h/3C9h) into
; the current directory.
;
; It never calls the video BIOS and never writes to the screen or to the DAC
; data port, so the mode, the frame and the palette stay exactly as the
; previous program left them.  Errors go to standard output (which dosrun
; redirects to a file) and give exit status 1.
;
; Assemble: nasm -f bin -o DUMP.COM dump.asm

        cpu     8086
        org     100h

FRAME_SEG   equ 0A000h
FRAME_BYTES equ 64000
DAC_BYTES   equ 768

start:
        cld
        ; Palette first: read all 256 entries starting at index 0.  Each read
        ; of 3C9h returns the next component and the index advances by itself
        ; after every third read.
        mov     dx, 3C7h
        xor     al, al
        out     dx, al
        mov     dx, 3C9h
        mov     di, dac_buf
        mov     cx, DAC_BYTES
.read_dac:
        in      al, dx
        stosb
        loop    .read_dac

        ; FRAME.BIN straight from video memory (DS:DX = A000:0000).
        mov     dx, frame_name
        call    create
        push    ds
        mov     ax, FRAME_SEG
        mov     ds, ax
        xor     dx, dx
        mov     cx, FRAME_BYTES
        mov     ah, 40h
        int     21h
        pop     ds
        jc      fail_frame
        cmp     ax, FRAME_BYTES
        jne     fail_frame
        call    close

        ; DAC.BIN from the buffer filled above.
        mov     dx, dac_name
        call    create
        mov     dx, dac_buf
        mov     cx, DAC_BYTES
        mov     ah, 40h
        int     21h
        jc      fail_dac
        cmp     ax, DAC_BYTES
        jne     fail_dac
        call    close

        mov     ax, 4C00h
        int     21h

; Create (truncate) the file named at DS:DX; handle in BX.  Remembers the
; name so a failure can say which file it was.
create:
        mov     [cur_msg], dx
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      fail_cur
        mov     bx, ax
        ret

close:
        mov     ah, 3Eh
        int     21h
        jc      fail_cur
        ret

fail_frame:
        mov     word [cur_msg], frame_name
        jmp     fail_cur
fail_dac:
        mov     word [cur_msg], dac_name
fail_cur:
        mov     dx, err_msg
        mov     cx, err_len
        call    print
        ; Print the ASCIIZ file name, then CR LF.
        mov     si, [cur_msg]
        mov     dx, si
        xor     cx, cx
.len:
        lodsb
        or      al, al
        jz      .got_len
        inc     cx
        jmp     .len
.got_len:
        call    print
        mov     dx, crlf
        mov     cx, 2
        call    print
        mov     ax, 4C01h
        int     21h

; Write CX bytes at DS:DX to standard output.
print:
        mov     bx, 1
        mov     ah, 40h
        int     21h
        ret

frame_name  db "FRAME.BIN", 0
dac_name    db "DAC.BIN", 0
err_msg     db "DUMP: cannot write "
err_len     equ $ - err_msg
crlf        db 13, 10
cur_msg     dw 0

dac_buf:                        ; 768 bytes past the end of the image

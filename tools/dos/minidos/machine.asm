; Two routines both the boot sector and the kernel need, as macros so that
; each gets its own copy under its own name:
;   READ_SECTOR_ROUTINE name, drive[, function] - name: reads floppy
;       sector AX (counted from 0) to ES:BX through the BIOS (or, with
;       function DISK_WRITE, writes it from there), DISK_RETRIES tries with
;       a reset between; carry set when all failed.  The drive is the byte
;       [cs:drive].  Keeps every register.
;   SHUTDOWN_ROUTINE name     - name: writes "Shutdown" to Bochs's shutdown
;       port, which ends the emulation; never returns.

%macro READ_SECTOR_ROUTINE 2-3 DISK_READ
%1:
        pusha
        xor dx, dx
        mov cx, FLOPPY_SECTORS
        div cx                          ; AX = track, DX = sector - 1
        mov cl, dl
        inc cl                          ; CL = sector, from 1
        mov dh, al
        and dh, FLOPPY_HEADS - 1        ; DH = head (two heads: the track's low bit)
        shr ax, 1
        mov ch, al                      ; CH = cylinder
        mov dl, [cs:%2]
        mov si, DISK_RETRIES
%%try:  mov ax, (%3 << 8) | 1
        int INT_DISK
        jnc %%done
        mov ah, DISK_RESET
        int INT_DISK
        dec si
        jnz %%try
        stc
%%done: popa
        ret
%endmacro

%macro SHUTDOWN_ROUTINE 1
%1:
        cli
        mov dx, BOCHS_SHUTDOWN_PORT
        mov si, %%word
%%next: mov al, [cs:si]
        out dx, al
        inc si
        cmp si, %%word + %%length
        jb %%next
%%stop: hlt
        jmp %%stop
%%word  db "Shutdown"
%%length equ $ - %%word
%endmacro

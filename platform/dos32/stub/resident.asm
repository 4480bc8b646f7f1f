; DPMIRES.COM: the DPMI host of the loader (dpmi_host.asm) as a resident program,
; for 32-bit programs to find with INT 2Fh 1687h instead of installing the
; copy embedded in them.  "DPMIRES" hooks INT 2Fh and stays resident with
; its PSP and the host's code (its environment and handles are given back); the host
; serves one client after another, each in a fresh private block, and after
; each puts back what that client's mode switch changed but stays hooked.
; "DPMIRES /U" takes it out again: INT 2Fh back as it was, its memory freed;
; it refuses when INT 2Fh no longer points at it (something hooked it
; later) or a client is running, and says how many clients the host
; served (the mode switches it took).  Each outcome is one line on standard
; output; exit status 0 when done, 1 when refused.
;
; Assemble with nasm -f bin, with the PC's facts and image.inc on the
; include path (cmake/nasm_includes.cmake).

%include "pc_facts.inc"

RESIDENT_REFUSED        equ 1     ; exit status when it does not do what was asked
UNINSTALL_SWITCH        equ 'U'
LOWERCASE_BIT           equ 20h
RESIDENT_STANDARD_HANDLES equ 5   ; input, output, error, auxiliary, printer

        org 100h
        bits 16
        cpu 8086
        jmp start

; What "DPMIRES /U" compares to know the resident copy from another hook.
resident_signature      db "DPMIRES host", 0
RESIDENT_SIGNATURE_BYTES equ $ - resident_signature

%include "dpmi_host.asm"

; Everything after this is dropped when it stays resident.
resident_end:

        bits 16

        cpu 8086
start:
        call cpu_is_386
        mov dx, msg_no_386
        jc refuse
        cpu 386
        call wants_uninstall
        je uninstall

        ; Installing: no other host may be there, nor V86 mode without VCPI.
        call find_resident
        mov dx, msg_already
        jnc refuse
        mov ax, MPX_DPMI_GET_ENTRY
        int INT_MULTIPLEX
        test ax, ax
        mov dx, msg_other_host
        jz refuse
        smsw ax
        test al, CR0_PE
        jz .install
        call host_vcpi_present          ; V86 mode: each client by VCPI
        mov dx, msg_v86
        jc refuse
.install:
        call host_install
        mov byte [host_stays], 1
        mov dx, msg_installed
        call write_string
        mov es, [PSP_ENVIRONMENT]
        mov ah, DOS_FREE
        int INT_DOS
        mov word [PSP_ENVIRONMENT], 0
        ; Its standard handles closed: files they were redirected to would
        ; otherwise stay open, their length not written back.
        xor bx, bx
.close: mov ah, DOS_CLOSE
        int INT_DOS
        inc bx
        cmp bx, RESIDENT_STANDARD_HANDLES
        jb .close
        mov dx, (resident_end - $$ + 100h + 15) >> PARAGRAPH_SHIFT
        mov ax, DOS_KEEP << 8
        int INT_DOS

; Taking it out: only the copy INT 2Fh points at, with no client running.
uninstall:
        call find_resident
        mov dx, msg_not_installed
        jc refuse
        cmp byte [es:host_active], 0
        mov dx, msg_busy
        jne refuse
        xor ax, ax
        mov fs, ax
        mov eax, [es:host_old_2f]
        cli
        mov [fs:INT_MULTIPLEX * IVT_ENTRY_BYTES], eax
        sti
        mov ax, [es:host_clients]
        mov di, msg_clients
        call put_decimal
        mov ah, DOS_FREE                ; ES = its PSP: the whole resident block
        int INT_DOS
        mov dx, msg_removed
        call write_string
        mov ax, DOS_EXIT << 8
        int INT_DOS

; Carry clear and ES = the resident copy's segment when INT 2Fh points at
; host_int2f in a segment holding resident_signature; else carry set.
find_resident:
        xor ax, ax
        mov es, ax
        les di, [es:INT_MULTIPLEX * IVT_ENTRY_BYTES]
        cmp di, host_int2f
        jne .no
        mov di, resident_signature
        mov si, di
        mov cx, RESIDENT_SIGNATURE_BYTES
        cld
        repe cmpsb
        jne .no
        clc
        ret
.no:    stc
        ret

; ZF set when the command tail holds /U (either case).
wants_uninstall:
        mov si, PSP_TAIL
        xor cx, cx
        mov cl, [PSP_TAIL_LENGTH]
.scan:  jcxz .no
        lodsb
        dec cx
        cmp al, '/'
        jne .scan
        jcxz .no
        lodsb
        and al, ~LOWERCASE_BIT
        cmp al, UNINSTALL_SWITCH
        jne .no
        ret                             ; ZF set by the compare
.no:    or sp, sp                       ; ZF clear: SP is never 0
        ret

; AX in decimal at DS:DI, zero-terminated.
put_decimal:
        mov bx, 10
        xor cx, cx
.split: xor dx, dx
        div bx
        push dx
        inc cx
        test ax, ax
        jnz .split
.put:   pop ax
        add al, '0'
        mov [di], al
        inc di
        loop .put
        mov byte [di], 0
        ret

; Prints the message at DX and exits with RESIDENT_REFUSED.
refuse:
        call write_string
        mov ax, (DOS_EXIT << 8) | RESIDENT_REFUSED
        int INT_DOS

; Writes "DPMIRES: ", the zero-terminated string at DX and CR LF to
; standard output.
write_string:
        push dx
        mov dx, msg_prefix
        call write_part
        pop dx
        call write_part
        mov dx, msg_newline
write_part:
        mov si, dx
        xor cx, cx
.len:   cmp byte [si], 0
        je .write
        inc si
        inc cx
        jmp .len
.write: mov bx, DOS_STDOUT
        mov ah, DOS_WRITE
        int INT_DOS
        ret

msg_prefix        db "DPMIRES: ", 0
msg_newline       db 13, 10, 0
msg_no_386        db "needs an 80386 or later processor", 0
msg_already       db "already installed", 0
msg_other_host    db "a DPMI host is already present", 0
msg_v86           db "the processor is in virtual 8086 mode and no VCPI server answers", 0
msg_installed     db "DPMI host installed", 0
msg_not_installed db "not installed, or INT 2Fh was hooked after it: not removed", 0
msg_busy          db "a client is running: not removed", 0
msg_removed       db "DPMI host removed, clients it served: "
msg_clients       db "00000", 0

%include "cpu_386.asm"

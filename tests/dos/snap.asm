; SNAP.COM: the machine state a DOS program must leave as it found it, on
; standard output, for comparing before and after:
;   free XXXX           largest free block of conventional memory, paragraphs
;   pic XX XX           the master and slave interrupt masks
;   a20 on|off          whether address line 20 is enabled
;   xms none            no XMS driver; or what the driver reports, in KB:
;   xms 08h largest N free N      the largest free block and all that is free
;   xms 88h largest N free N      the same from the 32-bit form (XMS 3.0 on a
;                                 386, when the driver serves it)
;   xms handles N|unknown         the free handles (0Eh, on a 1 KB block taken
;                                 for it and given back; 0 when it cannot be
;                                 taken for want of a handle)
;   ext N|none          the KB above 1 MB that INT 15h 88h reports
;   ivt VV SSSS:OOOO    each of the 256 interrupt vectors
; Each line starts with one of those words (checks.sh: snap_line).
        cpu 8086
        org 100h

%include "bios.inc"
%include "cpu.inc"
%include "dos.inc"
%include "pic.inc"
%include "xms.inc"
%include "print.inc"

STACK_BYTES     equ 256
A20_PROBE       equ 04F0h       ; intra-application communication area
HANDLE_PROBE_KB equ 1           ; the block taken to ask for the free handles

start:
        ; DOS gave this .COM all memory: keep only its own paragraphs.
        mov sp, stack_top
        mov bx, (stack_top - $$ + PSP_BYTES + 15) >> PARAGRAPH_SHIFT
        mov ah, DOS_RESIZE
        int INT_DOS
        mov bx, DOS_ALL_MEMORY
        mov ah, DOS_ALLOCATE
        int INT_DOS                     ; fails, BX = the largest block
        mov dx, msg_free
        call print_string
        mov ax, bx
        call print_hex4
        call print_newline
        mov dx, msg_pic
        call print_string
        in al, PIC1_DATA
        call print_hex2
        mov dx, msg_space
        call print_string
        in al, PIC2_DATA
        call print_hex2
        call print_newline
        mov dx, msg_a20
        call print_string
        call a20_enabled
        mov dx, msg_on
        jnz .a20
        mov dx, msg_off
.a20:   call print_string
        call print_newline
        call report_xms
        call report_extended
        xor si, si
.vector:
        mov dx, msg_ivt
        call print_string
        mov ax, si
        call print_hex2
        mov dx, msg_space
        call print_string
        push ds
        xor ax, ax
        mov ds, ax
        mov bx, si
        shl bx, 1
        shl bx, 1
        mov cx, [bx]
        mov ax, [bx + 2]
        pop ds
        call print_hex4
        mov dx, msg_colon
        call print_string
        mov ax, cx
        call print_hex4
        call print_newline
        inc si
        cmp si, INTERRUPT_VECTORS
        jb .vector
        mov ax, DOS_EXIT << 8
        int INT_DOS

; ZF clear when A20 is on: the byte at 0000:04F0h (free for programs) is
; changed, and FFFF:0500h, the same address when the line is off, is
; compared with it before and after.
a20_enabled:
        push ds
        push es
        xor ax, ax
        mov ds, ax
        mov ax, 0FFFFh
        mov es, ax
        cli
        mov al, [A20_PROBE]
        mov ah, al
        not ah
        mov [A20_PROBE], ah
        cmp ah, [es:A20_PROBE + 10h]
        mov [A20_PROBE], al
        sti
        pop es
        pop ds
        ret

; The XMS lines.
report_xms:
        mov ax, MPX_XMS_PRESENT
        int INT_MULTIPLEX
        cmp al, XMS_INSTALLED
        je .driver
        mov dx, msg_xms_none
        call print_string
        jmp print_newline
.driver:
        push es
        mov ax, MPX_XMS_ENTRY
        int INT_MULTIPLEX
        mov [xms_entry], bx
        mov [xms_entry + 2], es
        pop es
        mov ah, XMS_QUERY_FREE
        call far [xms_entry]
        call print_free
        mov ah, XMS_GET_VERSION
        call far [xms_entry]
        cmp ax, XMS_VERSION_3
        jb .handles
        call is_386
        jne .handles
        cpu 386
        mov ah, XMS_QUERY_FREE_ANY
        xor bl, bl                      ; a driver without it sets BL to its error
        call far [xms_entry]
        test bl, bl
        jnz .handles
        mov ecx, edx
        mov edx, eax
        shr edx, 16                     ; DX:AX = the largest
        mov di, cx
        shr ecx, 16                     ; CX:DI = all that is free
        push dx
        mov dx, msg_xms_88
        call print_string
        pop dx
        call print_decimal
        mov dx, msg_free_kb
        call print_string
        mov ax, di
        mov dx, cx
        call print_decimal
        call print_newline
        cpu 8086
.handles:
        mov dx, msg_xms_handles
        call print_string
        mov dx, HANDLE_PROBE_KB
        mov ah, XMS_ALLOCATE
        call far [xms_entry]
        cmp ax, 1
        je .probe
        xor ax, ax
        cmp bl, XMS_ERR_NO_HANDLES
        je .count
        mov dx, msg_unknown
        call print_string
        jmp print_newline
.probe: push dx
        mov ah, XMS_HANDLE_INFO
        call far [xms_entry]
        mov al, bl
        xor ah, ah
        inc ax                          ; and the one taken for asking
        pop dx
        push ax
        mov ah, XMS_FREE
        call far [xms_entry]
        pop ax
.count: xor dx, dx
        call print_decimal
        jmp print_newline

; "xms 08h largest AX free DX".
print_free:
        push dx
        mov dx, msg_xms_08
        call print_string
        xor dx, dx
        call print_decimal
        mov dx, msg_free_kb
        call print_string
        pop ax
        xor dx, dx
        call print_decimal
        jmp print_newline

; ZF set on a 386 or later: FLAGS bits 12-15 stay set on an 8086 and clear
; on a 286 in real mode.
is_386:
        pushf
        pushf
        pop ax
        or ax, FLAG_BITS_12_15
        push ax
        popf
        pushf
        pop ax
        popf
        and ax, FLAG_BITS_12_15
        jz .no                          ; a 286
        cmp ax, FLAG_BITS_12_15
        je .no                          ; an 8086
        xor ax, ax                      ; ZF set
        ret
.no:    or ax, 1                        ; ZF clear
        ret

; The memory above 1 MB as INT 15h 88h reports it.
report_extended:
        mov dx, msg_ext
        call print_string
        mov ah, SYSTEM_EXTENDED_MEMORY
        clc
        int INT_SYSTEM
        mov dx, msg_none
        jc .none
        xor dx, dx
        call print_decimal
        jmp print_newline
.none:  call print_string
        jmp print_newline

        PRINT_ROUTINES

msg_free        db "free ", 0
msg_pic         db "pic ", 0
msg_ivt         db "ivt ", 0
msg_a20         db "a20 ", 0
msg_on          db "on", 0
msg_off         db "off", 0
msg_xms_none    db "xms none", 0
msg_xms_08      db "xms 08h largest ", 0
msg_xms_88      db "xms 88h largest ", 0
msg_free_kb     db " free ", 0
msg_xms_handles db "xms handles ", 0
msg_unknown     db "unknown", 0
msg_ext         db "ext ", 0
msg_none        db "none", 0
msg_space       db " ", 0
msg_colon       db ":", 0
xms_entry       dd 0
                times STACK_BYTES db 0
stack_top:

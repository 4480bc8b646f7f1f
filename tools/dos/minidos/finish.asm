; The end of the program (AL = its status, AH = how it ended: 4Ch, 00h,
; 31h when it stays resident, 20h for INT 20h, 22h for a jump to the
; terminate address).  As DOS does, INT 22h-24h are put back from the PSP;
; then the report goes out on its channel, one line each:
;   status N
;   ended by INT 21h 4Ch
;   video mode 03h
;   at the start: PIC masks B8 8F, CR0.AM off, CR0.NE off, A20 on
;   at the end: PIC masks B8 8F, CR0.AM off, CR0.NE off, A20 on
;   vectors changed: none                 (or the numbers, "08 1C")
;   blocks freed at the exit: none        (or "2, 1234 paragraphs")
;   blocks left allocated: none           (the same)
; - the blocks the program owned besides its PSP's and environment's, which
; DOS frees at the exit (none when it stays resident), and the blocks
; still allocated after that but its PSP's and environment's (those too
; when it stays resident) - then, when its header asks for it, the frame
; and the DAC.  The next step follows; after the last, when there were
; several, the session's report, against the machine as the first program
; got it:
;   session at the start: PIC masks B8 8F, CR0.AM off, CR0.NE off, A20 on
;   session at the end: PIC masks B8 8F, CR0.AM off, CR0.NE off, A20 on
;   session vectors changed: none
;   session blocks left allocated: none
; and Bochs is shut down.

        bits 16

exit_status     db 0
exit_how        db 0
end_state       db 0, 0, 0, 0
uncounted_psp   dw 0            ; blocks walk_blocks leaves out of its count
uncounted_env   dw 0

program_ended:
        cli
        mov bx, cs
        mov ss, bx
        mov sp, kernel_stack_top
        mov ds, bx
        mov es, bx
        sti
        cld
        mov [exit_status], al
        mov [exit_how], ah
        cmp ah, DOS_KEEP
        je .kept
        call files_close_program        ; files.asm
.kept:
        push es
        xor ax, ax
        mov es, ax
        mov di, INT_DOS_TERMINATE_ADDRESS * IVT_ENTRY_BYTES
        push ds
        mov ds, [program_psp]
        mov si, PSP_INT22
        mov cx, 3 * IVT_ENTRY_BYTES / 2
        cli
        rep movsw
        sti
        pop ds
        pop es
        mov di, end_state
        call machine_state

        mov al, CH_REPORT
        call ch_select
        mov si, msg_status
        call text
        movzx ax, byte [exit_status]
        call text_decimal
        call text_newline
        call report_how
        mov si, msg_video_mode
        call text
        push es
        mov ax, BDA_SEGMENT
        mov es, ax
        mov al, [es:BDA_VIDEO_MODE_OFFSET]
        pop es
        call text_hex2
        mov si, msg_h
        call text
        call text_newline
        mov si, msg_at_start
        call text
        mov si, start_state
        call report_state
        mov si, msg_at_end
        call text
        mov si, end_state
        call report_state
        mov di, ivt_at_start
        call report_vectors
        call report_blocks
        call report_vcpi_pages

        test byte [header + HDR_FLAGS], HDR_DUMP
        jz .next
        call dump_frame_and_dac
.next:  call ch_idle
        inc byte [step]
        mov al, [step]
        cmp al, [step_count]
        jb run_step                     ; kernel.asm
        cmp al, 1
        je .end
        call report_session
.end:   mov al, CH_END
        call ch_select
        jmp shutdown

; The session's lines, after the last step.
report_session:
        mov al, CH_REPORT
        call ch_select
        mov si, msg_session_start
        call text
        mov si, session_state
        call report_state
        mov si, msg_session_end
        call text
        mov si, end_state
        call report_state
        mov si, msg_session
        call text
        mov di, ivt_at_session
        call report_vectors
        mov si, msg_session
        call text
        mov si, msg_left
        call text
        xor ax, ax
        mov [uncounted_psp], ax
        mov [uncounted_env], ax
        xor cx, cx
        jmp walk_blocks

; PIC masks, A20 and CR0's AM and NE bits (bit 0 AM, bit 1 NE) to the 4
; bytes at DI.
machine_state:
        in al, PIC1_DATA
        mov [di], al
        in al, PIC2_DATA
        mov [di + 1], al
        call a20_on
        mov [di + 2], al
        mov eax, cr0
        xor cl, cl
        test eax, CR0_AM
        jz .ne
        or cl, 1
.ne:    test eax, CR0_NE
        jz .done
        or cl, 2
.done:  mov [di + 3], cl
        ret

; AL = 1 when A20 is on: a byte of this kernel, changed, does not show
; through the address 1 MB above it.
a20_on:
        push bx
        push ds
        push es
        xor bx, bx
        mov ds, bx
        mov bx, HIGH_SEGMENT
        mov es, bx
        mov bx, KERNEL_SEGMENT * PARAGRAPH_BYTES + a20_probe
        cli
        mov ah, [bx]
        mov al, ah
        not al
        mov [bx], al
        cmp al, [es:bx + PARAGRAPH_BYTES]
        jne .on
        mov [bx], ah
        cmp ah, [es:bx + PARAGRAPH_BYTES]
        jne .on
        xor al, al
        jmp .done
.on:    mov [bx], ah
        mov al, 1
.done:  sti
        pop es
        pop ds
        pop bx
        ret

a20_probe       db 0

report_how:
        mov al, [exit_how]
        mov si, msg_by_int20
        cmp al, INT_DOS_TERMINATE
        je .say
        mov si, msg_by_int22
        cmp al, INT_DOS_TERMINATE_ADDRESS
        je .say
        mov si, msg_by_int21
        call text
        call text_hex2
        mov si, msg_h
.say:   call text
        jmp text_newline

; "PIC masks B8 8F, CR0.AM off, CR0.NE off, A20 on" from the 4 bytes at SI.
report_state:
        mov bx, si
        mov si, msg_pic
        call text
        mov al, [bx]
        call text_hex2
        call text_space
        mov al, [bx + 1]
        call text_hex2
        mov si, msg_am
        call text
        mov si, msg_off
        test byte [bx + 3], 1
        jz .am
        mov si, msg_on
.am:    call text
        mov si, msg_ne
        call text
        mov si, msg_off
        test byte [bx + 3], 2
        jz .ne
        mov si, msg_on
.ne:    call text
        mov si, msg_a20
        call text
        mov si, msg_off
        cmp byte [bx + 2], 0
        je .say
        mov si, msg_on
.say:   call text
        jmp text_newline

; The vectors that differ from the table at DI (as the program, or the
; session's first, got it).
report_vectors:
        mov si, msg_vectors
        call text
        push ds
        xor ax, ax
        mov ds, ax
        xor si, si
        xor bx, bx                      ; vectors changed
        xor cx, cx                      ; the vector
.next:  mov eax, [si]
        cmp eax, [es:di]
        je .same
        call text_space
        mov al, cl
        call text_hex2
        inc bx
.same:  add si, IVT_ENTRY_BYTES
        add di, IVT_ENTRY_BYTES
        inc cx
        cmp cx, INTERRUPT_VECTORS
        jb .next
        pop ds
        test bx, bx
        jnz .done
        mov si, msg_none
        call text
.done:  jmp text_newline

; As DOS does at the exit, every block the program owns becomes free; the
; ones besides its PSP's and its environment's are counted for the report.
; Then the blocks still allocated, which DOS would keep.  A program that
; stays resident keeps all its blocks: none is freed, and all count as
; left allocated.
report_blocks:
        mov si, msg_freed
        call text
        mov ax, [program_psp]
        mov [uncounted_psp], ax
        mov ax, [program_env]
        mov [uncounted_env], ax
        cmp byte [exit_how], DOS_KEEP
        jne .free
        xor ax, ax
        mov [uncounted_psp], ax
        mov [uncounted_env], ax
        mov si, msg_none
        call text
        call text_newline
        jmp .left
.free:  mov cx, [program_psp]
        call walk_blocks
.left:  mov si, msg_left
        call text
        xor cx, cx
        jmp walk_blocks

; Walks the arena, freeing and counting the blocks CX owns, or with CX = 0
; counting every block still allocated - the blocks [uncounted_psp] and
; [uncounted_env] left out; says " none", " N, P paragraphs" or that the
; arena is damaged.
walk_blocks:
        push es
        xor bx, bx                      ; blocks
        xor dx, dx                      ; their paragraphs
        mov ax, [arena_first]
.block: mov es, ax
        call mcb_check
        jc .damaged
        inc ax                          ; AX = the block
        mov di, [es:MCB_OWNER]
        cmp di, MCB_FREE
        je .next
        jcxz .count                     ; CX = 0: every block still allocated
        cmp di, cx
        jne .next
        mov word [es:MCB_OWNER], MCB_FREE
.count: cmp ax, [uncounted_psp]
        je .next
        cmp ax, [uncounted_env]
        je .next
        inc bx
        add dx, [es:MCB_PARAGRAPHS]
.next:  add ax, [es:MCB_PARAGRAPHS]
        cmp byte [es:MCB_SIGNATURE], MCB_LAST
        jne .block
        pop es
        mov si, msg_none
        test bx, bx
        jz .say
        call text_space
        mov ax, bx
        call text_decimal
        mov si, msg_comma
        call text
        mov ax, dx
        call text_decimal
        mov si, msg_paragraphs
        jmp .say
.damaged:
        pop es
        mov si, msg_damaged
.say:   call text
        jmp text_newline

; The 64,000 bytes at A000:0000 as the CPU reads them, then the 768 DAC
; components through the read index, from entry 0.
dump_frame_and_dac:
        mov al, CH_FRAME
        call ch_select
        push ds
        mov ax, GRAPHICS_SEGMENT
        mov ds, ax
        xor si, si
        mov cx, MODE13_FRAME_BYTES
        call ch_bytes
        pop ds
        mov al, CH_DAC
        call ch_select
        mov dx, DAC_READ_INDEX
        xor al, al
        out dx, al
        mov dx, DAC_DATA
        mov cx, DAC_COMPONENTS
.dac:   in al, dx
        call ch_byte
        loop .dac
        ret

DAC_COMPONENTS  equ 768

msg_status      db "status ", 0
msg_by_int21    db "ended by INT 21h ", 0
msg_by_int20    db "ended by INT 20h", 0
msg_by_int22    db "ended by a jump to the INT 22h address", 0
msg_video_mode  db "video mode ", 0
msg_h           db "h", 0
msg_at_start    db "at the start: ", 0
msg_at_end      db "at the end: ", 0
msg_pic         db "PIC masks ", 0
msg_a20         db ", A20 ", 0
msg_am          db ", CR0.AM ", 0
msg_ne          db ", CR0.NE ", 0
msg_on          db "on", 0
msg_off         db "off", 0
msg_vectors     db "vectors changed:", 0
msg_session_start db "session at the start: ", 0
msg_session_end db "session at the end: ", 0
msg_session     db "session ", 0
msg_freed       db "blocks freed at the exit:", 0
msg_left        db "blocks left allocated:", 0
msg_none        db " none", 0
msg_damaged     db " the arena is damaged", 0
msg_comma       db ", ", 0
msg_paragraphs  db " paragraphs", 0

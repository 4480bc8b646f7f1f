; The DOS interrupts.  INT 21h serves the functions of its table (the
; file functions are files.asm's and dirs.asm's, on the floppy's FAT12)
; and refuses every other with carry and error 1, logging the call; 0Bh looks for a Ctrl-C as DOS does and
; calls INT 23h for it (the mini DOS's own is an IRET); INT 20h and functions 00h and 4Ch end the
; program, 31h ends it keeping its memory; INT 2Fh answers that there is neither a DPMI host
; (1687h: AX stays) nor an XMS driver (4300h: AL stays 00h) and refuses
; and logs the rest; INT 33h is an IRET, so a mouse reset leaves AX = 0:
; no driver.  The handlers run on the caller's stack with
; interrupts on and reach the kernel's data through CS.

        bits 16

int21_functions:
        db DOS_TERMINATE
        dw dos_terminate
        db DOS_PUT_CHAR
        dw dos_put_char
        db DOS_PUT_STRING
        dw dos_put_string
        db DOS_INPUT_STATUS
        dw dos_input_status
        db DOS_GET_DRIVE
        dw dos_get_drive
        db DOS_SET_VECTOR
        dw dos_set_vector
        db DOS_GET_DATE
        dw dos_get_date
        db DOS_GET_TIME
        dw dos_get_time
        db DOS_GET_VERSION
        dw dos_get_version
        db DOS_KEEP
        dw dos_keep
        db DOS_GET_VECTOR
        dw dos_get_vector
        db DOS_SET_DTA
        dw fs_set_dta
        db DOS_GET_DTA
        dw fs_get_dta
        db DOS_FREE_SPACE
        dw fs_free_space
        db DOS_MAKE_DIRECTORY
        dw fs_make_directory
        db DOS_REMOVE_DIRECTORY
        dw fs_remove_directory
        db DOS_CHANGE_DIRECTORY
        dw fs_change_directory
        db DOS_GET_DIRECTORY
        dw fs_get_directory
        db DOS_CREATE
        dw fs_create
        db DOS_OPEN
        dw fs_open
        db DOS_CLOSE
        dw fs_close
        db DOS_READ
        dw fs_read
        db DOS_WRITE
        dw fs_write
        db DOS_DELETE
        dw fs_delete
        db DOS_SEEK
        dw fs_seek
        db DOS_ATTRIBUTES
        dw fs_attributes
        db DOS_IOCTL
        dw fs_ioctl
        db DOS_DUPLICATE
        dw fs_duplicate
        db DOS_FORCE_DUPLICATE
        dw fs_force_duplicate
        db DOS_FIND_FIRST
        dw fs_find_first
        db DOS_FIND_NEXT
        dw fs_find_next
        db DOS_RENAME
        dw fs_rename
        db DOS_FILE_TIME
        dw fs_file_time
        db DOS_CREATE_NEW
        dw fs_create_new
        db DOS_ALLOCATE
        dw arena_allocate
        db DOS_FREE
        dw arena_free
        db DOS_RESIZE
        dw arena_resize
        db DOS_EXIT
        dw dos_exit
        db DOS_GET_PSP_51
        dw dos_get_psp
        db DOS_GET_PSP
        dw dos_get_psp
int21_functions_end:

; Calls the function's handler with the caller's registers (BP aside): it
; returns carry set on an error, and that goes back in the caller's flags.
int21_handler:
        sti
        push bp
        mov bp, sp                      ; [BP + 6]: the caller's FLAGS
        push si
        push si                         ; [BP - 4]: the handler
        mov si, int21_functions
.find:  cmp si, int21_functions_end
        je .unknown
        cmp ah, [cs:si]
        je .found
        add si, 3
        jmp .find
.unknown:
        mov si, dos_refuse
        jmp .call
.found: mov si, [cs:si + 1]
.call:  mov [bp - 4], si
        mov si, [bp - 2]
        cld
        call word [bp - 4]
        lea sp, [bp - 2]
        pop si
        jc .failed
        and byte [bp + 6], ~FLAG_CARRY
        pop bp
        iret
.failed:
        or byte [bp + 6], FLAG_CARRY
        pop bp
        iret

dos_refuse:
        call log_start
        mov si, msg_int21
        call text
        xchg al, ah
        call text_hex2
        xchg al, ah
        mov si, msg_ax
        call text
        call text_hex4
        mov si, msg_refused21
        call text
        call log_end
        mov ax, DOS_ERR_INVALID_FUNCTION
        stc
        ret

dos_terminate:
        mov ax, DOS_TERMINATE << 8
        jmp program_ended

dos_exit:
        mov ah, DOS_EXIT
        jmp program_ended

; AL = status, DX = paragraphs: the PSP's block cut to DX of them (at least
; KEEP_LEAST_PARAS; a block that cannot grow to DX stays as it is), every
; block of the program kept, and the program ended.
dos_keep:
        push ax
        mov bx, dx
        cmp bx, KEEP_LEAST_PARAS
        jae .size
        mov bx, KEEP_LEAST_PARAS
.size:  mov es, [cs:current_psp]
        call arena_resize
        pop ax
        mov ah, DOS_KEEP
        jmp program_ended

int20_handler:
        mov ax, INT_DOS_TERMINATE << 8
        jmp program_ended

int22_handler:
        mov ax, INT_DOS_TERMINATE_ADDRESS << 8
        jmp program_ended

int23_handler:
int33_handler:
        iret

int24_handler:
        mov al, CRITICAL_ERROR_FAIL
        iret

int2f_handler:
        cmp ax, MPX_DPMI_GET_ENTRY
        je .none
        cmp ax, MPX_XMS_PRESENT
        je .none
        push bp
        mov bp, sp
        push si
        call log_start
        mov si, msg_int2f
        call text
        call text_hex4
        mov si, msg_refused2f
        call text
        call log_end
        pop si
        mov ax, DOS_ERR_INVALID_FUNCTION
        or byte [bp + 6], FLAG_CARRY
        pop bp
.none:  iret

; DL to standard output; AL = DL.
dos_put_char:
        mov al, CH_STDOUT
        call ch_select
        mov al, dl
        call ch_byte
        call ch_idle
        clc
        ret

; DS:DX up to the '$' to standard output; AL = '$'.
dos_put_string:
        mov al, CH_STDOUT
        call ch_select
        mov si, dx
.next:  lodsb
        cmp al, DOS_STRING_END
        je .done
        call ch_byte
        jmp .next
.done:  call ch_idle
        clc
        ret

; AL = FFh when a key waits in the BIOS's buffer, else 0.  A Ctrl-C there
; is taken out and INT 23h called, as DOS does, and the buffer looked at
; again when the handler returns.  (DOS would echo ^C first; the output
; here stays the program's, as in DOSBox, which makes no check at all.)
dos_input_status:
        mov ah, KEYBOARD_PEEK
        int INT_KEYBOARD
        jz .none
        cmp al, DOS_CTRL_C_CHAR
        je .ctrl_c
        mov al, 0FFh
        clc
        ret
.none:  mov al, 0
        clc
        ret
.ctrl_c:
        mov ah, KEYBOARD_READ
        int INT_KEYBOARD
        int INT_DOS_CTRL_C
        jmp dos_input_status

; ES:DI = handle BX's entry in the current PSP's handle table; carry set
; when BX is past the table or not open.
handle_entry:
        mov es, [cs:current_psp]
        cmp bx, [es:PSP_HANDLE_COUNT]
        jae .bad
        les di, [es:PSP_HANDLE_TABLE]
        add di, bx
        cmp byte [es:di], JFT_CLOSED
        je .bad
        clc
        ret
.bad:   stc
        ret

dos_set_vector:
        push bx
        push es
        xor bx, bx
        mov es, bx
        mov bl, al
        shl bx, 2
        cli
        mov [es:bx], dx
        mov [es:bx + 2], ds
        sti
        pop es
        pop bx
        clc
        ret

dos_get_vector:
        xor bx, bx
        mov es, bx
        mov bl, al
        shl bx, 2
        les bx, [es:bx]
        clc
        ret

; The current drive: A:, the floppy.
dos_get_drive:
        mov al, DRIVE_A
        clc
        ret

; 5.0, MS-DOS, serial number 0.
dos_get_version:
        mov ax, DOS_VERSION_MAJOR
        mov bx, DOS_VERSION_OEM << 8
        xor cx, cx
        clc
        ret

dos_get_psp:
        mov bx, [cs:current_psp]
        clc
        ret

; The real-time clock's date: CX = year, DH = month, DL = day, AL = day of
; the week (0 = Sunday).
dos_get_date:
        push bx
        mov ah, TIME_READ_DATE
        int INT_TIME
        jnc .read
        call log_start
        mov si, msg_no_rtc
        call text
        call log_end
        mov cx, DOS_FIRST_YEAR
        mov dx, 0101h
        jmp .weekday
.read:  mov al, ch
        call bcd_to_binary
        mov bl, 100
        mul bl
        mov bx, ax                      ; the century's years
        mov al, cl
        call bcd_to_binary
        xor ah, ah
        add bx, ax
        mov cx, bx
        mov al, dh
        call bcd_to_binary
        mov dh, al
        mov al, dl
        call bcd_to_binary
        mov dl, al
.weekday:
        call day_of_week
        pop bx
        clc
        ret

; AL from packed BCD to binary.
bcd_to_binary:
        push cx
        mov ch, al
        shr al, 4
        mov cl, 10
        mul cl
        and ch, 0Fh
        add al, ch
        pop cx
        ret

; AL = the weekday of year CX, month DH, day DL (Sakamoto's method: the
; year counted from March, so that the leap day comes last).
day_of_week:
        push bx
        push cx
        push dx
        push si
        mov si, cx
        cmp dh, 3
        jae .march
        dec si
.march: movzx bx, dh
        movzx ax, byte [cs:month_offsets + bx - 1]
        add al, dl
        adc ah, 0
        add ax, si                      ; + y
        mov cx, ax
        mov ax, si
        shr ax, 2
        add cx, ax                      ; + y / 4
        mov ax, si
        xor dx, dx
        mov bx, 100
        div bx
        sub cx, ax                      ; - y / 100
        shr ax, 2
        add cx, ax                      ; + y / 400
        mov ax, cx
        xor dx, dx
        mov bx, 7
        div bx
        mov al, dl
        pop si
        pop dx
        pop cx
        pop bx
        ret

month_offsets   db 0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4

; The time of day from the BIOS tick count, as DOS keeps it: CH = hour,
; CL = minute, DH = second, DL = hundredths.
dos_get_time:
        push eax
        push ebx
        push edx
        mov ah, TIME_READ_TICKS
        int INT_TIME
        mov ax, cx
        shl eax, 16
        mov ax, dx
        mov ebx, TICK_HUNDREDTHS_BY_20
        mul ebx
        mov ebx, PIT_CLOCK_HZ_BY_20
        div ebx                         ; EAX = hundredths since midnight
        xor edx, edx
        mov ebx, HUNDREDTHS_PER_HOUR
        div ebx
        mov ch, al                      ; hours
        mov eax, edx
        xor edx, edx
        mov ebx, HUNDREDTHS_PER_MINUTE
        div ebx
        mov cl, al                      ; minutes
        mov ax, dx
        mov bl, 100
        div bl
        mov dh, al                      ; seconds
        mov dl, ah                      ; hundredths
        mov bx, dx
        pop edx
        mov dx, bx
        pop ebx
        pop eax
        clc
        ret

msg_int21       db "INT 21h function ", 0
msg_ax          db "h (AX=", 0
msg_int2f       db "INT 2Fh AX=", 0
msg_refused21   db "h) is not served: refused with carry and error 1", 0
msg_refused2f   db "h is not served: refused with carry and error 1", 0
msg_no_rtc      db "INT 1Ah 04h failed: the date is 1980-01-01", 0

; The INT 21h file functions on the floppy's root directory (fat.asm,
; names.asm) and on the devices CON and NUL: 3Ch create, 3Dh open, 3Eh
; close, 3Fh read, 40h write, 41h delete, 42h seek, 43h attributes, 44h
; 00h device information, 45h and 46h duplicates, 4Eh and 4Fh find first
; and next with 1Ah and 2Fh's disk transfer area, 56h rename, 57h a file's
; time, 5Bh create new and 36h the free space, with DOS's error codes.
;
; A handle is an entry of the PSP's table, as in DOS; the entry holds a
; device (AUX 0, CON 1, PRN 2, NUL 3) or FILE_JFT_BASE plus the index of
; an open file (open_files: its directory entry, first cluster, size,
; position, the cluster last reached), which duplicates share.  A file's
; directory entry is written back, and the FAT with it, when a handle to
; it is closed, and when the program ends (DOS closes its handles then).
; The names are paths (names.asm, dirs.asm).  Reads from CON and NUL find the end of the
; file: the mini DOS has no keyboard to wait for.
;
; Each function runs on the kernel's stack (the program's may be small),
; with DS = ES = CS and the caller's registers in a frame at BP (F_*),
; which it changes to answer; carry set means AX holds the error.

        bits 16

FILE_JFT_BASE           equ 8     ; a handle table entry from here on: an open file
OPEN_FILES              equ 20
DEVICE_AUX              equ 0
DEVICE_CON              equ 1
DEVICE_PRN              equ 2
DEVICE_NUL              equ 3
ACCESS_MASK             equ 07h   ; AL of 3Dh: the access code
DOS_FIND_NEXT           equ 4Fh
DOS_SET_FILE_TIME       equ 1     ; AL of 57h
DOS_COMMIT              equ 68h

; Device information, 44h 00h.
INFO_CON                equ 80D3h ; a device, the console's input and output, cooked
INFO_NUL                equ 8084h ; a device, NUL
INFO_OTHER_DEVICE       equ 80C0h
INFO_FILE_UNWRITTEN     equ 0040h ; a file on drive A: not written since it was opened

; An open file.
OF_REFERENCES           equ 0     ; byte: handles on it; 0 the entry is free
OF_ACCESS               equ 1     ; byte: 0 read, 1 write, 2 both
OF_ENTRY                equ 2     ; word: its directory entry's index
OF_CLUSTER              equ 4     ; word: its first cluster, 0 when it has none
OF_SIZE                 equ 6     ; dword
OF_POSITION             equ 10    ; dword
OF_AT_CLUSTER           equ 14    ; word: the cluster last reached ...
OF_AT_INDEX             equ 16    ; word: ... and its place in the chain
OF_WRITTEN              equ 18    ; byte: 1 when written, 2 when 57h set its time
OF_DIRECTORY            equ 20    ; word: the directory its entry is in
OF_BYTES                equ 22

; The caller's registers on the kernel's stack (files_enter's pushad).
FC_ES                   equ 0
FC_DS                   equ 2
FC_DI                   equ 4
FC_SI                   equ 8
FC_BX                   equ 20
FC_DX                   equ 24
FC_CX                   equ 28
FC_AX                   equ 32

caller_sp       dw 0
caller_ss       dw 0
enter_return    dw 0
dta_offset      dw 0
dta_segment     dw 0
sector_at       dw 0            ; the sector in sector_buffer, 0 none
io_count        dw 0            ; bytes a read or write has moved
io_left         dw 0            ; ... and has still to move

; Called first by each function: the kernel's stack, the frame at BP.
files_enter:
        pop word [cs:enter_return]
        mov [cs:caller_sp], sp
        mov [cs:caller_ss], ss
        push cs
        pop ss
        mov sp, kernel_stack_top
        pushad
        push ds
        push es
        mov bp, sp
        push cs
        pop ds
        push cs
        pop es
        jmp [enter_return]

; The functions end here: the frame back in the registers, carry kept.
files_fail:
        mov [bp + FC_AX], ax
        stc
files_leave:
        mov sp, bp
        pop es
        pop ds
        popad
        mov ss, [cs:caller_ss]
        mov sp, [cs:caller_sp]
        ret
files_done:
        clc
        jmp files_leave

; A new program's disk transfer area: PSP:0080h.  AX = the PSP.
files_new_program:
        mov word [cs:dta_offset], PSP_TAIL_LENGTH
        mov [cs:dta_segment], ax
        ret

; No file open, at the start.
files_init:
        push cx
        push di
        mov di, open_files
        mov cx, OPEN_FILES * OF_BYTES
        xor al, al
        rep stosb
        pop di
        pop cx
        ret

; --- handles ---------------------------------------------------------------

; A free entry in the PSP's handle table: BX = the handle, ES:DI = the
; entry; carry when the table is full.
free_handle:
        push cx
        mov es, [current_psp]
        mov cx, [es:PSP_HANDLE_COUNT]
        les di, [es:PSP_HANDLE_TABLE]
        xor bx, bx
.next:  cmp bx, cx
        jae .full
        cmp byte [es:di + bx], JFT_CLOSED
        je .found
        inc bx
        jmp .next
.found: add di, bx
        pop cx
        clc
        ret
.full:  pop cx
        stc
        ret

; Handle [frame BX]: AL = its entry (a device, or a file with SI = the open
; file), ES:DI = the entry; carry and AX = 6 when it is not open.
handle_of_frame:
        mov bx, [bp + FC_BX]
        call handle_entry               ; services.asm
        mov ax, DOS_ERR_INVALID_HANDLE
        jc .done
        mov al, [es:di]
        cmp al, FILE_JFT_BASE
        jae .file
        clc                             ; a device
        ret
.file:  movzx si, al
        sub si, FILE_JFT_BASE
        imul si, si, OF_BYTES
        add si, open_files
        clc
.done:  ret

; As handle_of_frame, with ES = CS again (the entry's address not kept).
file_of_frame:
        call handle_of_frame
        push cs
        pop es
        ret

; A handle for the entry AX of directory name_dir with access CL: AX = the handle;
; carry and AX = 4 when the handle table or the open files are full.
open_entry:
        push ax
        call free_handle
        pop ax
        jc .too_many
        push bx
        mov si, open_files
        xor bx, bx
.find:  cmp byte [si + OF_REFERENCES], 0
        je .found
        add si, OF_BYTES
        inc bx
        cmp bx, OPEN_FILES
        jb .find
        pop bx
.too_many:
        mov ax, DOS_ERR_TOO_MANY_OPEN_FILES
        stc
        ret
.found: add bl, FILE_JFT_BASE
        mov [es:di], bl
        pop bx
        mov byte [si + OF_REFERENCES], 1
        mov [si + OF_ACCESS], cl
        mov [si + OF_ENTRY], ax
        push bx
        push dx
        mov dx, [name_dir]
        mov [si + OF_DIRECTORY], dx
        call entry_at                   ; found just before: there
        pop dx
        mov ax, [bx + DIR_CLUSTER]
        mov [si + OF_CLUSTER], ax
        mov eax, [bx + DIR_SIZE]
        mov [si + OF_SIZE], eax
        pop bx
        xor eax, eax
        mov [si + OF_POSITION], eax
        mov [si + OF_AT_INDEX], ax
        mov [si + OF_WRITTEN], al
        mov ax, [si + OF_CLUSTER]
        mov [si + OF_AT_CLUSTER], ax
        mov ax, bx
        clc
        ret

; A handle on device AL: AX = the handle, or carry and AX = 4.
open_device:
        push ax
        call free_handle
        pop ax
        jc .full
        mov [es:di], al
        mov ax, bx
        clc
        ret
.full:  mov ax, DOS_ERR_TOO_MANY_OPEN_FILES
        ret

; AL = the device the 11 bytes at SI name (CON or NUL, whatever the
; extension), carry clear; carry when they name none.
device_named:
        push cx
        push di
        mov di, name_con
        mov cx, FCB_NAME_PART
        push si
        repe cmpsb
        pop si
        mov al, DEVICE_CON
        je .found
        mov di, name_nul
        mov cx, FCB_NAME_PART
        push si
        repe cmpsb
        pop si
        mov al, DEVICE_NUL
        je .found
        stc
        jmp .done
.found: clc
.done:  pop di
        pop cx
        ret

name_con        db "CON     "
name_nul        db "NUL     "

; The open file at SI loses a handle; when it was written, its directory
; entry takes its size, first cluster, the time and the archive bit, and
; the FAT and the directory go to the disk.  Carry and AX = the error when
; they could not be written.
release_file:
        dec byte [si + OF_REFERENCES]
        test byte [si + OF_WRITTEN], 0FFh
        jz .clean
        push bx
        push cx
        push dx
        mov ax, [si + OF_ENTRY]
        mov dx, [si + OF_DIRECTORY]
        call dir_entry_changed          ; BX = the entry
        mov ax, [si + OF_CLUSTER]
        mov [bx + DIR_CLUSTER], ax
        mov eax, [si + OF_SIZE]
        mov [bx + DIR_SIZE], eax
        or byte [bx + DIR_ATTRIBUTES], DOS_ATTRIBUTE_ARCHIVE
        cmp byte [si + OF_WRITTEN], DOS_SET_FILE_TIME + 1
        je .timed
        call packed_now
        mov [bx + DIR_TIME], cx
        mov [bx + DIR_DATE], dx
.timed: mov byte [si + OF_WRITTEN], 0
        pop dx
        pop cx
        pop bx
        jmp fat_flush
.clean: clc
        ret

; The handle whose entry is at ES:DI closed.
close_entry:
        mov al, [es:di]
        mov byte [es:di], JFT_CLOSED
        cmp al, FILE_JFT_BASE
        jb .device
        movzx si, al
        sub si, FILE_JFT_BASE
        imul si, si, OF_BYTES
        add si, open_files
        jmp release_file
.device:
        clc
        ret

; At the program's end (not when it stays resident): its handles closed,
; as DOS closes them.
files_close_program:
        pusha
        push es
        mov es, [program_psp]
        mov cx, [es:PSP_HANDLE_COUNT]
        les di, [es:PSP_HANDLE_TABLE]
.next:  jcxz .done
        cmp byte [es:di], FILE_JFT_BASE
        jb .skip
        cmp byte [es:di], JFT_CLOSED
        je .skip
        push cx
        call close_entry
        pop cx
.skip:  inc di
        dec cx
        jmp .next
.done:  pop es
        popa
        ret

; --- the functions -----------------------------------------------------------

; 3Dh: AL = access, DS:DX = the name.  AX = the handle.
fs_open:
        call files_enter
        mov cl, [bp + FC_AX]
        and cl, ACCESS_MASK
        mov ax, DOS_ERR_INVALID_ACCESS
        cmp cl, DOS_OPEN_READ_WRITE
        ja files_fail
        call name_of_frame              ; SI = the name
        jc files_fail
        call device_named
        jnc .device
        cmp byte [name_wild], 0
        jne .not_found
        call name_find
        jc .not_found
        test byte [bx + DIR_ATTRIBUTES], ATTRIBUTE_NOT_A_FILE
        jnz .denied
        cmp cl, DOS_OPEN_READ
        je .open
        test byte [bx + DIR_ATTRIBUTES], DOS_ATTRIBUTE_READ_ONLY
        jnz .denied
.open:  call open_entry
        jc files_fail
.answer:
        mov [bp + FC_AX], ax
        jmp files_done
.device:
        call open_device
        jc files_fail
        jmp .answer
.not_found:
        mov ax, DOS_ERR_FILE_NOT_FOUND
        jmp files_fail
.denied:
        mov ax, DOS_ERR_ACCESS_DENIED
        jmp files_fail

; 3Ch: CX = attributes, DS:DX = the name: the file made empty, or made.
; 5Bh: the same, but error 50h when it exists.  AX = the handle, open for
; reading and writing.
fs_create:
        mov byte [cs:create_new], 0
        jmp create
fs_create_new:
        mov byte [cs:create_new], 1
create:
        call files_enter
        call name_of_frame
        jc files_fail
        call device_named
        jnc .device
        mov ax, DOS_ERR_PATH_NOT_FOUND
        cmp byte [name_wild], 0
        jne files_fail
        call name_find
        jc .make
        mov dx, ax
        mov ax, DOS_ERR_FILE_EXISTS
        cmp byte [create_new], 0
        jne files_fail
        mov ax, DOS_ERR_ACCESS_DENIED
        test byte [bx + DIR_ATTRIBUTES], ATTRIBUTE_NOT_A_FILE | DOS_ATTRIBUTE_READ_ONLY
        jnz files_fail
        mov ax, dx
        call entry_changed
        push ax
        mov ax, [bx + DIR_CLUSTER]
        call fat_free_chain
        pop ax
        jmp .fill
.make:  mov dx, [name_dir]
        call dir_free_entry
        mov dx, ax
        mov ax, DOS_ERR_ACCESS_DENIED   ; the root directory or the disk is full
        jc files_fail
        mov ax, dx
        call entry_changed
        mov di, bx
        mov cx, FCB_NAME_BYTES
        rep movsb
.fill:  mov cl, [bp + FC_CX]
        and cl, ATTRIBUTE_SETTABLE
        or cl, DOS_ATTRIBUTE_ARCHIVE
        mov [bx + DIR_ATTRIBUTES], cl
        mov word [bx + DIR_CLUSTER], 0
        mov dword [bx + DIR_SIZE], 0
        push ax
        call packed_now
        mov [bx + DIR_TIME], cx
        mov [bx + DIR_DATE], dx
        call fat_flush
        pop dx
        jc files_fail
        mov ax, dx
        mov cl, DOS_OPEN_READ_WRITE
        call open_entry
        jc files_fail
        mov [bp + FC_AX], ax
        jmp files_done
.device:
        call open_device
        jc files_fail
        mov [bp + FC_AX], ax
        jmp files_done

create_new      db 0

; SI = the 11 bytes of the name at the caller's DS:DX, parsed.
name_of_frame:
        mov ax, [bp + FC_DS]
        mov si, [bp + FC_DX]
        mov di, name_first
        call parse_name
        mov si, name_first
        ret

; 3Eh: BX = the handle, closed.
fs_close:
        call files_enter
        call handle_of_frame
        jc files_fail
        call close_entry
        jc files_fail
        jmp files_done

; 45h: BX = the handle; AX = a new one for the same file or device.
fs_duplicate:
        call files_enter
        call handle_of_frame
        jc files_fail
        mov dl, al
        call free_handle
        mov ax, DOS_ERR_TOO_MANY_OPEN_FILES
        jc files_fail
        call share_handle
        mov [bp + FC_AX], bx
        jmp files_done

; The handle table entry at ES:DI made DL's (the open file at SI gains a
; handle).
share_handle:
        mov [es:di], dl
        cmp dl, FILE_JFT_BASE
        jb .done
        inc byte [si + OF_REFERENCES]
.done:  ret

; 46h: BX = the handle, CX = the handle made to refer to its file (closed
; first when it is open).
fs_force_duplicate:
        call files_enter
        call handle_of_frame
        jc files_fail
        mov dl, al
        push si
        mov bx, [bp + FC_CX]
        mov es, [current_psp]
        mov ax, DOS_ERR_INVALID_HANDLE
        cmp bx, [es:PSP_HANDLE_COUNT]
        jae .bad
        les di, [es:PSP_HANDLE_TABLE]
        add di, bx
        cmp bx, [bp + FC_BX]
        je .same
        cmp byte [es:di], JFT_CLOSED
        je .share
        push dx
        call close_entry
        pop dx
.share: pop si
        call share_handle
        jmp files_done
.same:  pop si
        jmp files_done
.bad:   pop si
        jmp files_fail

; 44h 00h: BX = the handle; DX = its device information.  Other
; subfunctions are refused as unknown functions are.
fs_ioctl:
        cmp al, DOS_IOCTL_GET_INFO
        jne dos_refuse
        call files_enter
        call file_of_frame
        jc files_fail
        cmp al, FILE_JFT_BASE
        jae .file
        mov dx, INFO_CON
        cmp al, DEVICE_CON
        je .answer
        mov dx, INFO_NUL
        cmp al, DEVICE_NUL
        je .answer
        mov dx, INFO_OTHER_DEVICE
        jmp .answer
.file:  xor dx, dx
        cmp byte [si + OF_WRITTEN], 0
        jne .answer
        mov dx, INFO_FILE_UNWRITTEN
.answer:
        mov [bp + FC_DX], dx
        mov [bp + FC_AX], dx
        jmp files_done

; 42h: AL = origin, BX = the handle, CX:DX = the signed offset; DX:AX =
; the new position.  A position before the start is refused (error 1).
fs_seek:
        call files_enter
        call file_of_frame
        jc files_fail
        xor ecx, ecx                    ; a device stays at 0
        cmp al, FILE_JFT_BASE
        jb .answer
        mov ax, DOS_ERR_INVALID_FUNCTION
        mov dl, [bp + FC_AX]
        cmp dl, DOS_SEEK_START
        je .offset
        mov ecx, [si + OF_POSITION]
        cmp dl, DOS_SEEK_CURRENT
        je .offset
        mov ecx, [si + OF_SIZE]
        cmp dl, DOS_SEEK_END
        jne files_fail
.offset:
        mov bx, [bp + FC_CX]
        shl ebx, 16
        mov bx, [bp + FC_DX]
        add ecx, ebx
        js files_fail
        mov [si + OF_POSITION], ecx
.answer:
        mov [bp + FC_AX], cx
        shr ecx, 16
        mov [bp + FC_DX], cx
        jmp files_done

; 3Fh: BX = the handle, CX = bytes, DS:DX = where; AX = the bytes read.
fs_read:
        call files_enter
        call file_of_frame
        jc files_fail
        cmp al, FILE_JFT_BASE
        jb .nothing                     ; the devices: the end of the file
        mov ax, DOS_ERR_ACCESS_DENIED
        cmp byte [si + OF_ACCESS], DOS_OPEN_WRITE
        je files_fail
        mov eax, [si + OF_SIZE]
        sub eax, [si + OF_POSITION]
        jbe .nothing
        movzx ecx, word [bp + FC_CX]
        cmp eax, ecx
        jae .count
        mov ecx, eax
.count: mov [io_left], cx
        mov word [io_count], 0
.piece: cmp word [io_left], 0
        je .done
        xor al, al
        call cluster_at_position        ; AX = the cluster
        jc .failed
        call position_in_sector         ; BX = the offset, CX = the bytes
        call load_sector
        jc .failed
        push si
        mov es, [bp + FC_DS]
        mov di, [bp + FC_DX]
        add di, [io_count]
        lea si, [sector_buffer + bx]
        push cx
        rep movsb
        pop cx
        push cs
        pop es
        pop si
        call moved
        jmp .piece
.done:  mov ax, [io_count]
        mov [bp + FC_AX], ax
        jmp files_done
.nothing:
        mov word [bp + FC_AX], 0
        jmp files_done
.failed:
        push cs
        pop es
        cmp word [io_count], 0
        jne .done
        mov ax, DOS_ERR_READ_FAULT
        jmp files_fail

DOS_ERR_READ_FAULT      equ 1Eh

; BX = the position's offset in its sector, CX = the bytes of [io_left]
; from there to the sector's end at most.
position_in_sector:
        mov bx, [si + OF_POSITION]
        and bx, SECTOR_BYTES - 1
        mov cx, SECTOR_BYTES
        sub cx, bx
        cmp cx, [io_left]
        jbe .done
        mov cx, [io_left]
.done:  ret

; CX bytes moved: the position, the counts and the size past it.
moved:
        add [io_count], cx
        sub [io_left], cx
        movzx ecx, cx
        add ecx, [si + OF_POSITION]
        mov [si + OF_POSITION], ecx
        cmp ecx, [si + OF_SIZE]
        jbe .done
        mov [si + OF_SIZE], ecx
.done:  ret

; Cluster AX's sector in sector_buffer (read unless it is there).
load_sector:
        call cluster_sector
        cmp ax, [sector_at]
        je .there
        push bx
        mov bx, sector_buffer
        mov word [sector_at], 0
        call read_sector
        pop bx
        jc .done
        mov [sector_at], ax
.there: clc
.done:  ret

; AX = the cluster holding the open file SI's position, walked to from the
; one last reached when that is not past it.  With AL = 1 the chain grows
; to it (carry when the disk is full), else carry when it is past the
; chain.
cluster_at_position:
        push bx
        push cx
        push dx
        mov dl, al
        mov ecx, [si + OF_POSITION]
        shr ecx, SECTOR_BYTES_SHIFT
        cmp ecx, 0FFFFh
        ja .none
        mov ax, [si + OF_CLUSTER]
        call cluster_is_data
        jnc .walk
        test dl, dl
        jz .none
        call fat_take_cluster
        jc .none
        mov [si + OF_CLUSTER], ax
        mov [si + OF_AT_CLUSTER], ax
        mov word [si + OF_AT_INDEX], 0
.walk:  mov ax, [si + OF_AT_CLUSTER]
        mov bx, [si + OF_AT_INDEX]
        cmp bx, cx
        jbe .next
        mov ax, [si + OF_CLUSTER]
        xor bx, bx
.next:  cmp bx, cx
        je .found
        push bx
        mov bx, ax
        call fat_get
        call cluster_is_data
        jnc .linked
        test dl, dl
        jz .end
        call fat_take_cluster
        jc .end
        call fat_set                    ; BX's next is the new one
.linked:
        pop bx
        inc bx
        jmp .next
.end:   pop bx
        jmp .none
.found: mov [si + OF_AT_CLUSTER], ax
        mov [si + OF_AT_INDEX], bx
        clc
        jmp .done
.none:  stc
.done:  pop dx
        pop cx
        pop bx
        ret

; 40h: BX = the handle, CX = bytes, DS:DX = what; AX = the bytes written
; (fewer when the disk is full).  CX = 0 sets the file's size to the
; position.  To CON, what goes to handle 2 is the standard error's.
fs_write:
        call files_enter
        call file_of_frame
        jc .closed
        cmp al, FILE_JFT_BASE
        jae .file
        mov cx, [bp + FC_CX]
        mov [bp + FC_AX], cx
        cmp al, DEVICE_NUL
        je files_done
        cmp al, DEVICE_CON
        jne .refused
        mov al, CH_STDOUT
        cmp word [bp + FC_BX], DOS_STDERR
        jne .console
        mov al, CH_STDERR
.console:
        call ch_select
        mov ds, [bp + FC_DS]
        mov si, [bp + FC_DX]
        call ch_bytes
        push cs
        pop ds
        call ch_idle
        jmp files_done
.closed:
        mov si, msg_closed
        jmp .log
.refused:
        mov si, msg_not_open
.log:   call log_start
        push si
        mov si, msg_handle
        call text
        mov ax, [bp + FC_BX]
        call text_hex4
        pop si
        call text
        call log_end
        mov ax, DOS_ERR_INVALID_HANDLE
        jmp files_fail
.file:  mov ax, DOS_ERR_ACCESS_DENIED
        cmp byte [si + OF_ACCESS], DOS_OPEN_READ
        je files_fail
        cmp byte [si + OF_WRITTEN], 0
        jne .marked
        mov byte [si + OF_WRITTEN], 1
.marked:
        mov cx, [bp + FC_CX]
        jcxz .resize
        mov [io_left], cx
        mov word [io_count], 0
.piece: cmp word [io_left], 0
        je .done
        mov al, 1
        call cluster_at_position
        jc .done                        ; the disk is full: what fitted
        call position_in_sector
        cmp cx, SECTOR_BYTES
        je .whole
        push ax
        call load_sector
        pop ax
        jc .done
.whole: call cluster_sector
        mov [sector_at], ax
        push si
        push ds
        lea di, [sector_buffer + bx]
        mov ds, [bp + FC_DS]
        mov si, [bp + FC_DX]
        add si, [cs:io_count]
        push cx
        rep movsb
        pop cx
        pop ds
        pop si
        push bx
        mov bx, sector_buffer
        call write_sector
        pop bx
        jc .unwritten
        call moved
        jmp .piece
.unwritten:
        mov word [sector_at], 0
.done:  mov ax, [io_count]
        mov [bp + FC_AX], ax
        jmp files_done
.resize:
        call set_size_to_position
        jc files_fail
        mov word [bp + FC_AX], 0
        jmp files_done

; The open file SI's size made its position: clusters past it freed, or
; the chain grown to it (carry and AX = the error when the disk is full).
set_size_to_position:
        mov ecx, [si + OF_POSITION]
        cmp ecx, [si + OF_SIZE]
        je .done
        ja .grow
        mov ax, [si + OF_CLUSTER]
        mov [si + OF_AT_CLUSTER], ax
        mov word [si + OF_AT_INDEX], 0
        mov [si + OF_SIZE], ecx
        test ecx, ecx
        jnz .cut
        call fat_free_chain
        mov word [si + OF_CLUSTER], 0
        mov word [si + OF_AT_CLUSTER], 0
        jmp .done
.cut:   dec ecx                         ; the last byte's cluster stays
        mov [si + OF_POSITION], ecx
        xor al, al
        call cluster_at_position
        inc dword [si + OF_POSITION]
        jc .done
        mov bx, ax
        call fat_get
        call fat_free_chain
        mov ax, CLUSTER_END
        call fat_set
        jmp .done
.grow:  dec dword [si + OF_POSITION]
        mov al, 1
        call cluster_at_position
        inc dword [si + OF_POSITION]
        mov ax, DOS_ERR_DISK_FULL
        jc .failed
        mov ecx, [si + OF_POSITION]
        mov [si + OF_SIZE], ecx
.done:  clc
.failed:
        ret

DOS_ERR_DISK_FULL       equ 27h

; 41h: DS:DX = the name, deleted.
fs_delete:
        call files_enter
        call name_of_frame
        jc files_fail
        mov ax, DOS_ERR_PATH_NOT_FOUND
        cmp byte [name_wild], 0
        jne files_fail
        call name_find
        mov ax, DOS_ERR_FILE_NOT_FOUND
        jc files_fail
        mov ax, DOS_ERR_ACCESS_DENIED
        test byte [bx + DIR_ATTRIBUTES], ATTRIBUTE_NOT_A_FILE | DOS_ATTRIBUTE_READ_ONLY
        jnz files_fail
        call forget_entry
        jmp flush_and_leave

; The entry at BX (entry_at's last) deleted, its clusters freed.
forget_entry:
        call entry_changed
        mov byte [bx + DIR_NAME], DIR_DELETED
        mov ax, [bx + DIR_CLUSTER]
        jmp fat_free_chain

flush_and_leave:
        call fat_flush
        jc files_fail
        jmp files_done

; 43h: AL = 0: CX = the attributes of DS:DX; AL = 1: set to CX.
fs_attributes:
        call files_enter
        call name_of_frame
        jnc .named
        cmp byte [name_itself], 0
        je files_fail
        mov ax, DOS_ERR_ACCESS_DENIED   ; the root, ".": a directory
        cmp byte [bp + FC_AX], DOS_ATTRIBUTES_GET
        jne files_fail
        mov word [bp + FC_CX], DOS_ATTRIBUTE_DIRECTORY
        mov word [bp + FC_AX], DOS_ATTRIBUTE_DIRECTORY
        jmp files_done
.named: mov ax, DOS_ERR_FILE_NOT_FOUND
        cmp byte [name_wild], 0
        jne files_fail
        call name_find
        mov ax, DOS_ERR_FILE_NOT_FOUND
        jc files_fail
        mov dl, [bp + FC_AX]
        cmp dl, DOS_ATTRIBUTES_GET
        jne .set
        movzx ax, byte [bx + DIR_ATTRIBUTES]
        mov [bp + FC_CX], ax
        mov [bp + FC_AX], ax
        jmp files_done
.set:   mov ax, DOS_ERR_INVALID_FUNCTION
        cmp dl, DOS_ATTRIBUTES_SET
        jne files_fail
        mov ax, DOS_ERR_ACCESS_DENIED
        test word [bp + FC_CX], ~ATTRIBUTE_SETTABLE
        jnz files_fail
        mov ax, [bp + FC_CX]
        and byte [bx + DIR_ATTRIBUTES], ATTRIBUTE_NOT_A_FILE ; a directory stays one
        or [bx + DIR_ATTRIBUTES], al
        call entry_changed
        jmp flush_and_leave

; 56h: DS:DX = the name, ES:DI = the new one: in place in its directory,
; or (a file, not a directory) moved to the new name's.
fs_rename:
        call files_enter
        call name_of_frame
        jc files_fail
        mov cl, [name_wild]
        mov ax, [name_dir]
        mov [rename_from], ax
        mov ax, [bp + FC_ES]
        mov si, [bp + FC_DI]
        mov di, name_second
        call parse_name
        jc files_fail
        or cl, [name_wild]
        mov ax, DOS_ERR_PATH_NOT_FOUND
        test cl, cl
        jnz files_fail
        mov si, name_second
        call name_find
        mov ax, DOS_ERR_ACCESS_DENIED
        jnc files_fail
        mov dx, [rename_from]
        mov si, name_first
        xor ax, ax
        call dir_find_from
        mov [rename_index], ax
        mov ax, DOS_ERR_FILE_NOT_FOUND
        jc files_fail
        mov ax, DOS_ERR_ACCESS_DENIED
        test byte [bx + DIR_ATTRIBUTES], DOS_ATTRIBUTE_VOLUME
        jnz files_fail
        cmp dx, [name_dir]
        je .in_place
        test byte [bx + DIR_ATTRIBUTES], DOS_ATTRIBUTE_DIRECTORY
        jnz files_fail
        ; Moved: the entry copied to a free one there, then freed here.
        mov si, bx
        mov di, rename_entry
        mov cx, DIR_ENTRY_BYTES
        rep movsb
        mov dx, [name_dir]
        call dir_free_entry
        mov ax, DOS_ERR_ACCESS_DENIED
        jc files_fail
        call entry_changed
        mov di, bx
        mov si, rename_entry
        mov cx, DIR_ENTRY_BYTES
        rep movsb
        call .name
        mov dx, [rename_from]
        mov ax, [rename_index]
        call dir_entry_changed
        mov byte [bx + DIR_NAME], DIR_DELETED
        jmp flush_and_leave
.in_place:
        call entry_changed
        call .name
        jmp flush_and_leave
.name:  mov di, bx
        mov si, name_second
        mov cx, FCB_NAME_BYTES
        rep movsb
        ret

rename_from     dw 0
rename_index    dw 0
rename_entry    times DIR_ENTRY_BYTES db 0

; 57h: BX = the handle; AL = 0: CX = its time, DX = its date; AL = 1: set
; to CX and DX (kept when it is closed).
fs_file_time:
        call files_enter
        call file_of_frame
        jc files_fail
        cmp al, FILE_JFT_BASE
        mov ax, DOS_ERR_INVALID_HANDLE
        jb files_fail
        mov ax, [si + OF_ENTRY]
        mov dx, [si + OF_DIRECTORY]
        call dir_entry_changed          ; BX = the entry
        mov dl, [bp + FC_AX]
        cmp dl, DOS_FILE_TIME_GET
        jne .set
        mov ax, [bx + DIR_TIME]
        mov [bp + FC_CX], ax
        mov ax, [bx + DIR_DATE]
        mov [bp + FC_DX], ax
        jmp files_done
.set:   mov ax, DOS_ERR_INVALID_FUNCTION
        cmp dl, DOS_SET_FILE_TIME
        jne files_fail
        mov ax, [bp + FC_CX]
        mov [bx + DIR_TIME], ax
        mov ax, [bp + FC_DX]
        mov [bx + DIR_DATE], ax
        mov byte [si + OF_WRITTEN], DOS_SET_FILE_TIME + 1
        jmp files_done

; 1Ah: DS:DX = the disk transfer area.
fs_set_dta:
        mov [cs:dta_offset], dx
        mov [cs:dta_segment], ds
        clc
        ret

; 2Fh: ES:BX = the disk transfer area.
fs_get_dta:
        les bx, [cs:dta_offset]
        clc
        ret

; The disk transfer area's first bytes, DOS's own between 4Eh and 4Fh.
DTA_DRIVE               equ 0     ; byte: 1, A:
DTA_PATTERN             equ 1     ; 11 bytes
DTA_SEARCH_ATTRIBUTES   equ 0Ch
DTA_NEXT_ENTRY          equ 0Dh   ; word
DTA_DIRECTORY           equ 0Fh   ; word: the directory searched

; 4Eh: CX = attributes, DS:DX = the pattern; the first match in the DTA.
fs_find_first:
        call files_enter
        call name_of_frame
        jc files_fail
        les di, [dta_offset]
        mov byte [es:di + DTA_DRIVE], 1
        push di
        add di, DTA_PATTERN
        mov cx, FCB_NAME_BYTES
        rep movsb
        pop di
        mov al, [bp + FC_CX]
        mov [es:di + DTA_SEARCH_ATTRIBUTES], al
        mov word [es:di + DTA_NEXT_ENTRY], 0
        mov ax, [name_dir]
        mov [es:di + DTA_DIRECTORY], ax
        call find_next_entry
        jnc files_done
        mov ax, DOS_ERR_FILE_NOT_FOUND
        cmp byte [name_wild], 0
        je files_fail
        mov ax, DOS_ERR_NO_MORE_FILES
        jmp files_fail

; 4Fh: the next match of the search in the DTA.
fs_find_next:
        call files_enter
        les di, [dta_offset]
        call find_next_entry
        mov ax, DOS_ERR_NO_MORE_FILES
        jc files_fail
        jmp files_done

; The search in the DTA at ES:DI goes on from its next entry: the first
; that matches its pattern and whose hidden, system and directory bits
; the search's attributes include (a volume label only when they ask
; for it alone) fills the DTA.  Carry when there is none.
find_next_entry:
        mov ax, [es:di + DTA_NEXT_ENTRY]
        mov dx, [es:di + DTA_DIRECTORY]
        mov ch, [es:di + DTA_SEARCH_ATTRIBUTES]
.next:  call entry_at
        jc .none
        inc ax
        mov cl, [bx + DIR_NAME]
        cmp cl, DIR_END
        je .none
        cmp cl, DIR_DELETED
        je .next
        mov cl, [bx + DIR_ATTRIBUTES]
        cmp ch, DOS_ATTRIBUTE_VOLUME
        jne .files
        test cl, DOS_ATTRIBUTE_VOLUME
        jz .next
        jmp .match
.files: test cl, DOS_ATTRIBUTE_VOLUME
        jnz .next
        and cl, ATTRIBUTE_SEARCHED
        not ch
        test cl, ch
        not ch
        jnz .next
.match: push ax
        call dta_name_matches
        pop ax
        jne .next
        mov [es:di + DTA_NEXT_ENTRY], ax
        mov cl, [bx + DIR_ATTRIBUTES]
        mov [es:di + DTA_ATTRIBUTES], cl
        mov cx, [bx + DIR_TIME]
        mov [es:di + DTA_TIME], cx
        mov cx, [bx + DIR_DATE]
        mov [es:di + DTA_DATE], cx
        mov ecx, [bx + DIR_SIZE]
        mov [es:di + DTA_SIZE], ecx
        push di
        add di, DTA_NAME
        call entry_name_to
        pop di
        clc
        ret
.none:  stc
        ret

; ZF set when the pattern in the DTA at ES:DI matches the entry at BX.
dta_name_matches:
        push cx
        push si
        push bx
        lea si, [di + DTA_PATTERN]
        mov cx, FCB_NAME_BYTES
.next:  mov al, [es:si]
        inc si
        cmp al, '?'
        je .same
        cmp al, [bx]
        jne .done
.same:  inc bx
        loop .next
        xor al, al
.done:  pop bx
        pop si
        pop cx
        ret

; 36h: DL = the drive (0 the current, 1 A:): AX = sectors per cluster, BX
; = free clusters, CX = bytes per sector, DX = clusters; AX = FFFFh for
; another drive.
fs_free_space:
        cmp dl, 1
        ja .none
        push ds
        push cs
        pop ds
        call fat_free_count
        mov bx, ax
        mov dx, [cluster_limit]
        sub dx, CLUSTER_FIRST
        pop ds
        mov ax, 1
        mov cx, SECTOR_BYTES
        clc
        ret
.none:  mov ax, DOS_NO_DRIVE
        clc
        ret

msg_handle      db "INT 21h 40h on handle ", 0
msg_not_open    db "h: AUX and PRN are not served: refused with error 6", 0
msg_closed      db "h: not open: refused with error 6", 0

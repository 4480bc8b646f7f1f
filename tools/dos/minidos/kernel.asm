; The kernel's start: with CS = DS = SS = KERNEL_SEGMENT it reads the
; first header sector (how many steps there are), the floppy's FAT and
; root directory (fat.asm), hooks the DOS vectors,
; lays out the arena over the conventional memory the BIOS reports (INT
; 12h), then runs the steps: for each, its header sector read, its program
; loaded and started as DOS would: an environment block (PATH=A:\ and the
; program's path), then the program's block with its PSP.  A .COM gets
; the largest block; an .EXE its load module plus between its minimum and
; maximum extra paragraphs, relocated.  Both blocks belong to the program.
; The next step starts when it has ended (finish.asm), in the memory it
; left: a program that stayed resident keeps its blocks and its vectors.
; What cannot be done is said on the log channel, and the PC shut down.

        bits 16

boot_drive      db 0
memory_top      dw 0            ; the paragraph after conventional memory
arena_first     dw 0            ; the first memory control block
current_psp     dw 0
program_psp     dw 0            ; the program's PSP and block
program_env     dw 0            ; its environment block
staging         dw 0            ; where the file is read, at the top of memory
step            db 0            ; the step running, from 0
step_count      db 0
program_entry   dw 0, 0         ; IP, CS
program_stack   dw 0, 0         ; SP, SS
start_state     db 0, 0, 0, 0   ; PIC masks, A20 and CR0.AM/NE when the program starts
session_state   db 0, 0, 0, 0   ; ... when the first started

KERNEL_OWNER    equ 8           ; the owner of blocks the kernel takes while loading
ENV_PROGRAM_COUNT equ 1         ; the word before the program's path
MSDOS_START_CX  equ 00FFh       ; CX, BP as MS-DOS starts a program
MSDOS_START_BP  equ 091Ch
COPY_CHUNK      equ 8000h       ; bytes per step of copy_bytes

kernel_start:
        cli
        mov ax, cs
        mov ds, ax
        mov es, ax
        mov ss, ax
        mov sp, kernel_stack_top
        sti
        cld
        mov [boot_drive], dl
        mov al, CH_START
        call ch_select

        xor ax, ax
        call read_step
        mov al, [header + HDR_STEPS]
        test al, al
        mov si, msg_no_header
        jz fatal
        mov [step_count], al
        call fat_mount
        call files_init
        test byte [header + HDR_FLAGS], HDR_V86
        jz .real_mode
        call v86_enter
.real_mode:
        call install_vectors
        call arena_init
        jmp run_step

; Step [step]: its header, its program loaded and started.  From the
; kernel's stack, DS = ES = CS.
run_step:
        movzx ax, byte [step]
        call read_step
        mov word [current_psp], KERNEL_OWNER
        call read_program
        call load_program
        jmp start_program

; Step AX's header sector to [header]; fatal when it is none.
read_step:
        add ax, HEADER_SECTOR
        mov bx, header
        call read_sector
        mov si, msg_no_header
        jc fatal
        cmp dword [header + HDR_MAGIC], HEADER_MAGIC_LOW
        jne fatal
        cmp dword [header + HDR_MAGIC + 4], HEADER_MAGIC_HIGH
        jne fatal
        ret

; The DOS vectors: each entry a vector and its handler in this segment.
dos_vectors:
        db INT_DOS_TERMINATE
        dw int20_handler
        db INT_DOS
        dw int21_handler
        db INT_DOS_TERMINATE_ADDRESS
        dw int22_handler
        db INT_DOS_CTRL_C
        dw int23_handler
        db INT_DOS_CRITICAL_ERROR
        dw int24_handler
        db INT_MULTIPLEX
        dw int2f_handler
        db INT_MOUSE
        dw int33_handler
DOS_VECTOR_COUNT equ ($ - dos_vectors) / 3

install_vectors:
        push es
        xor ax, ax
        mov es, ax
        mov si, dos_vectors
        mov cx, DOS_VECTOR_COUNT
        cli
.next:  movzx bx, byte [si]
        shl bx, 2
        mov ax, [si + 1]
        mov [es:bx], ax
        mov [es:bx + 2], cs
        add si, 3
        loop .next
        sti
        pop es
        ret

; One free block from the end of the kernel to the top of memory.
arena_init:
        int INT_MEMORY_SIZE             ; AX = KB
        shl ax, 10 - PARAGRAPH_SHIFT
        mov [memory_top], ax
        mov ax, kernel_end
        shr ax, PARAGRAPH_SHIFT
        mov bx, cs
        add ax, bx
        mov [arena_first], ax
        mov es, ax
        xor di, di
        xor ax, ax
        mov cx, PARAGRAPH_BYTES / 2
        rep stosw
        mov byte [es:MCB_SIGNATURE], MCB_LAST
        mov dx, [memory_top]
        sub dx, [arena_first]
        dec dx
        mov [es:MCB_PARAGRAPHS], dx
        push ds
        pop es
        mov word [current_psp], KERNEL_OWNER
        ret

; The file, sector by sector, to [staging]:0000: the top of memory, aligned
; so that no sector's transfer crosses a 64 KB boundary.  It must lie in
; the last block, which must be free (an earlier program may have kept
; memory, but not there).
read_program:
        mov eax, [header + HDR_FILE_BYTES]
        mov si, msg_too_large
        cmp eax, LINEAR_GRAPHICS_SEGMENT
        jae fatal
        add eax, SECTOR_BYTES - 1
        shr eax, PARAGRAPH_SHIFT
        and ax, ~(SECTOR_PARAS - 1)     ; AX = the sectors' paragraphs
        mov bx, [memory_top]
        sub bx, ax
        jb fatal
        mov [staging], bx
        call last_free_block            ; DX = its MCB
        mov si, msg_no_memory
        jc fatal
        mov si, msg_too_large
        add dx, PSP_PARAS + 2           ; an environment, a PSP and their MCBs at least
        cmp bx, dx
        jb fatal
        mov cx, ax
        shr cx, SECTOR_BYTES_SHIFT - PARAGRAPH_SHIFT
        mov dx, bx
        mov ax, [header + HDR_FILE_SECTOR]
        jcxz .done
.sector:
        mov es, dx
        xor bx, bx
        call read_sector
        mov si, msg_read_error
        jc fatal
        add dx, SECTOR_PARAS
        inc ax
        loop .sector
.done:  push ds
        pop es
        ret

; DX = the last block's MCB; carry set when that block is not free or the
; arena is damaged.
last_free_block:
        push ax
        push es
        mov ax, [arena_first]
.block: mov es, ax
        call mcb_check
        jc .done
        cmp byte [es:MCB_SIGNATURE], MCB_LAST
        je .last
        add ax, [es:MCB_PARAGRAPHS]
        inc ax
        jmp .block
.last:  mov dx, ax
        cmp word [es:MCB_OWNER], MCB_FREE
        je .done                        ; carry clear
        stc
.done:  pop es
        pop ax
        ret

; The environment, then the program as a .COM or an .EXE (DOS goes by the
; signature, not by the name), then its PSP.
load_program:
        call make_environment
        mov es, [staging]
        mov ax, [es:0]
        cmp ax, MZ_SIGNATURE
        je .exe
        cmp ax, MZ_SIGNATURE_SWAPPED
        je .exe
        call load_com
        jmp .psp
.exe:   call load_exe
.psp:   push ds
        pop es
        jmp make_psp

; "PATH=A:\", 0, 0, the word 1, "A:\NAME.EXT", 0 in a block of its own.
make_environment:
        mov si, header + HDR_NAME
        call string_length              ; CX = the name's length
        mov bx, cx
        add bx, env_fixed_bytes + env_drive_bytes + 1 + PARAGRAPH_BYTES - 1
        shr bx, PARAGRAPH_SHIFT
        call arena_allocate
        mov si, msg_no_memory
        jc fatal
        mov [program_env], ax
        mov es, ax
        xor di, di
        mov si, env_fixed
        mov cx, env_fixed_bytes + env_drive_bytes
        rep movsb
        mov si, header + HDR_NAME
        call string_length
        inc cx                          ; and its zero
        rep movsb
        push ds
        pop es
        ret

env_fixed       db ENVIRONMENT_PATH, 0, 0
                dw ENV_PROGRAM_COUNT
env_fixed_bytes equ $ - env_fixed
env_drive       db "A:\"
env_drive_bytes equ $ - env_drive

; A .COM: the largest block, the file at PSP:0100, SS:SP at the block's
; end or FFFEh, with a zero word there so that RET reaches the INT 20h at
; PSP:0000.
load_com:
        mov si, msg_too_large
        cmp dword [header + HDR_FILE_BYTES], COM_MAX_BYTES
        ja fatal
        call allocate_largest           ; AX = the block, BX = its size
        mov edx, [header + HDR_FILE_BYTES]
        add edx, COM_ENTRY + 2 + PARAGRAPH_BYTES - 1
        shr edx, PARAGRAPH_SHIFT
        cmp bx, dx
        mov si, msg_no_memory
        jb fatal
        mov [program_psp], ax
        mov [program_entry + 2], ax
        mov word [program_entry], COM_ENTRY
        mov [program_stack + 2], ax
        mov cx, 0FFFEh
        cmp bx, 1000h
        jae .stack
        mov cx, bx
        shl cx, PARAGRAPH_SHIFT
        sub cx, 2
.stack: mov [program_stack], cx
        mov es, ax
        mov di, cx
        mov word [es:di], 0
        add ax, COM_ENTRY >> PARAGRAPH_SHIFT
        mov dx, ax
        mov ax, [staging]
        mov ecx, [header + HDR_FILE_BYTES]
        jmp copy_bytes

; An .EXE: a block of PSP + load module + MZ_MIN_ALLOC .. MZ_MAX_ALLOC
; paragraphs (as much of the maximum as there is), the module relocated
; where the file was read, then moved to PSP + 10h.
load_exe:
        mov es, [staging]
        movzx eax, word [es:MZ_PAGES]
        shl eax, 9                      ; * MZ_PAGE_BYTES
        movzx edx, word [es:MZ_LAST_PAGE_BYTES]
        test dx, dx
        jz .whole
        sub eax, MZ_PAGE_BYTES
        add eax, edx
.whole: movzx edx, word [es:MZ_HEADER_PARAS]
        shl edx, PARAGRAPH_SHIFT
        sub eax, edx                    ; EAX = the load module's bytes
        mov si, msg_bad_exe
        jbe fatal
        add edx, eax
        cmp edx, [header + HDR_FILE_BYTES]
        ja fatal
        mov [module_bytes], eax
        add eax, PARAGRAPH_BYTES - 1
        shr eax, PARAGRAPH_SHIFT
        add eax, PSP_PARAS              ; EAX = PSP and module, paragraphs
        movzx edx, word [es:MZ_MIN_ALLOC]
        add edx, eax
        mov [block_least], edx
        movzx edx, word [es:MZ_MAX_ALLOC]
        add edx, eax
        cmp edx, 0FFFFh
        jbe .most
        mov edx, 0FFFFh
.most:  mov [block_most], dx
        mov bx, 0FFFFh
        push ds
        pop es
        call arena_allocate             ; BX = the largest block
        movzx eax, bx
        cmp eax, [block_least]
        mov si, msg_no_memory
        jb fatal
        cmp bx, [block_most]
        jbe .size
        mov bx, [block_most]
.size:  call arena_allocate
        jc fatal
        mov [program_psp], ax
        ; The split-off rest must not land on the file.
        mov dx, ax
        add dx, bx
        mov si, msg_too_large
        cmp dx, [memory_top]
        je .fits
        inc dx
        cmp dx, [staging]
        ja fatal
.fits:  add ax, PSP_PARAS
        mov [load_segment], ax

        ; Relocations, on the module where it lies in the file.
        mov es, [staging]
        mov cx, [es:MZ_RELOCATIONS]
        mov si, [es:MZ_RELOCATION_TABLE]
        mov dx, [staging]
        add dx, [es:MZ_HEADER_PARAS]    ; DX = the module in the file
        jcxz .relocated
.relocate:
        mov es, [staging]
        mov di, [es:si]                 ; offset
        mov bx, [es:si + 2]             ; segment, relative to the module
        add bx, dx
        mov ax, di
        shr ax, PARAGRAPH_SHIFT
        add bx, ax
        and di, PARAGRAPH_BYTES - 1
        mov es, bx
        mov ax, [load_segment]
        add [es:di], ax
        add si, 4
        loop .relocate
.relocated:
        mov es, [staging]
        mov ax, [load_segment]
        mov bx, ax
        add bx, [es:MZ_CS]
        mov [program_entry + 2], bx
        mov bx, [es:MZ_IP]
        mov [program_entry], bx
        add ax, [es:MZ_SS]
        mov [program_stack + 2], ax
        mov bx, [es:MZ_SP]
        mov [program_stack], bx
        mov ax, dx
        mov dx, [load_segment]
        mov ecx, [module_bytes]
        push ds
        pop es
        jmp copy_bytes

module_bytes    dd 0
block_least     dd 0
block_most      dw 0
load_segment    dw 0

; The largest free block for [current_psp]: AX = its segment, BX = its size.
allocate_largest:
        mov bx, 0FFFFh
        call arena_allocate
        call arena_allocate
        mov si, msg_no_memory
        jc fatal
        ret

; Copies ECX bytes from AX:0000 to DX:0000, forward (so DX below AX may
; overlap), a chunk at a time.
copy_bytes:
        push ds
        push es
.chunk: test ecx, ecx
        jz .done
        mov ebx, COPY_CHUNK
        cmp ecx, ebx
        jae .part
        mov ebx, ecx
.part:  sub ecx, ebx
        push cx
        mov cx, bx
        mov ds, ax
        mov es, dx
        xor si, si
        xor di, di
        rep movsb
        pop cx
        add ax, COPY_CHUNK >> PARAGRAPH_SHIFT
        add dx, COPY_CHUNK >> PARAGRAPH_SHIFT
        jmp .chunk
.done:  pop es
        pop ds
        ret

; The PSP at [program_psp], and both blocks handed to the program.
make_psp:
        mov es, [program_psp]
        xor di, di
        xor ax, ax
        mov cx, PSP_BYTES / 2
        rep stosw
        mov word [es:PSP_INT20], 20CDh
        mov ax, es
        dec ax
        push ds
        mov ds, ax
        mov ax, [ds:MCB_PARAGRAPHS]
        pop ds
        add ax, [program_psp]
        mov [es:PSP_MEMORY_END], ax
        ; INT 22h-24h as they are now, which DOS puts back at the exit.
        push ds
        xor ax, ax
        mov ds, ax
        mov si, INT_DOS_TERMINATE_ADDRESS * IVT_ENTRY_BYTES
        mov di, PSP_INT22
        mov cx, 3 * IVT_ENTRY_BYTES / 2
        rep movsw
        pop ds
        mov ax, es
        mov [es:PSP_PARENT], ax
        mov di, PSP_HANDLES
        mov si, standard_handles
        mov cx, STANDARD_HANDLES
        rep movsb
        mov al, 0FFh
        mov cx, JFT_ENTRIES - STANDARD_HANDLES
        rep stosb
        mov ax, [program_env]
        mov [es:PSP_ENVIRONMENT], ax
        mov ax, es
        call files_new_program
        mov word [es:PSP_HANDLE_COUNT], JFT_ENTRIES
        mov word [es:PSP_HANDLE_TABLE], PSP_HANDLES
        mov [es:PSP_HANDLE_TABLE + 2], es
        mov dword [es:PSP_PREVIOUS], 0FFFFFFFFh
        mov word [es:PSP_VERSION], DOS_VERSION_MAJOR
        mov dword [es:PSP_DOS_CALL], 00CB21CDh  ; INT 21h, RETF
        mov di, PSP_FCB1 + 1
        call blank_fcb_name
        mov di, PSP_FCB2 + 1
        call blank_fcb_name
        mov si, header + HDR_TAIL
        movzx cx, byte [si]
        mov di, PSP_TAIL_LENGTH
        add cx, 2                       ; the count and the CR
        rep movsb
        mov byte [es:di - 1], 13

        ; The program owns both blocks; its block's MCB bears its name.
        mov ax, [program_psp]
        mov [current_psp], ax
        mov dx, [program_env]
        dec dx
        mov es, dx
        mov [es:MCB_OWNER], ax
        dec ax
        mov es, ax
        mov ax, [program_psp]
        mov [es:MCB_OWNER], ax
        mov di, MCB_NAME
        mov si, header + HDR_NAME
        mov cx, MCB_NAME_BYTES
.name:  lodsb
        cmp al, '.'
        je .named
        test al, al
        jz .named
        stosb
        loop .name
.named: push ds
        pop es
        ret

; Handles 0-2 the console, 3 AUX, 4 PRN, as DOS opens them.
standard_handles db 1, 1, 1, 0, 2
STANDARD_HANDLES equ $ - standard_handles
MCB_NAME_BYTES  equ 8
FCB_NAME_BYTES  equ 11

blank_fcb_name:
        mov al, ' '
        mov cx, FCB_NAME_BYTES
        rep stosb
        ret

; CX = the length of the zero-terminated string at DS:SI.
string_length:
        push si
        xor cx, cx
.next:  cmp byte [si], 0
        je .done
        inc si
        inc cx
        jmp .next
.done:  pop si
        ret

; The state at the start, then into the program with the registers MS-DOS
; gives one: AX = 0 (both FCB drives valid), CX = 00FFh, DX = DS = ES =
; the PSP, SI = IP, DI = SP, BP = 091Ch, interrupts on.  The header may
; ask for a stricter PC: A20 turned off through the BIOS first (as many
; BIOSes leave it), upper halves of the 32-bit registers, ESP's too, that
; are not zero (as an earlier 32-bit program may leave them), and CR0's
; alignment-mask and numeric-error bits set (as a BIOS or another program
; may leave them).
start_program:
        test byte [header + HDR_FLAGS], HDR_A20_OFF
        jz .a20
        mov ax, SYSTEM_A20_OFF
        int INT_SYSTEM
        mov si, msg_no_a20_off
        jc fatal
.a20:   xor eax, eax
        test byte [header + HDR_FLAGS], HDR_DIRTY_HIGH_HALVES
        jz .halves
        mov eax, DIRTY_HIGH_HALVES
.halves:
        mov [high_halves], eax
        test byte [header + HDR_FLAGS], HDR_CR0_AM_NE
        jz .cr0
        mov eax, cr0
        or eax, CR0_AM | CR0_NE
        mov cr0, eax
.cr0:
        push ds
        xor si, si
        mov ds, si
        mov di, ivt_at_start
        mov cx, IVT_BYTES / 4
        cli
        rep movsd
        sti
        pop ds
        mov di, start_state
        call machine_state
        cmp byte [step], 0
        jne .started
        mov si, ivt_at_start            ; the session's start, for its report
        mov di, ivt_at_session
        mov cx, IVT_BYTES / 4
        rep movsd
        mov eax, [start_state]
        mov [session_state], eax
.started:
        mov ax, [program_psp]
        mov dx, ax
        mov si, [program_entry]
        mov di, [program_stack]
        cli
        mov ss, [program_stack + 2]
        mov sp, di
        mov ds, ax
        mov es, ax
        xor eax, eax
        xor ebx, ebx
        mov ecx, MSDOS_START_CX
        movzx edx, dx
        movzx esi, si
        movzx edi, di
        mov ebp, MSDOS_START_BP
        or eax, [cs:high_halves]
        or ebx, [cs:high_halves]
        or ecx, [cs:high_halves]
        or edx, [cs:high_halves]
        or esi, [cs:high_halves]
        or edi, [cs:high_halves]
        or ebp, [cs:high_halves]
        or esp, [cs:high_halves]
        push word FLAG_INTERRUPT | FLAG_RESERVED_1
        popf
        jmp far [cs:program_entry]

high_halves     dd 0

; Says SI's message on the log channel and shuts the PC down: the program
; does not run, and no report is sent.
fatal:
        call log_start
        call text
        call log_end
        mov al, CH_END
        call ch_select
        jmp shutdown

        READ_SECTOR_ROUTINE read_sector, boot_drive
        SHUTDOWN_ROUTINE shutdown

msg_no_header   db "no program header after the kernel, or a step's header missing", 0
msg_read_error  db "cannot read the program from the floppy", 0
msg_too_large   db "the program does not fit in conventional memory", 0
msg_no_memory   db "not enough memory to load the program", 0
msg_bad_exe     db "the .EXE header does not match the file", 0
msg_no_a20_off  db "the BIOS cannot turn A20 off (INT 15h 2400h)", 0

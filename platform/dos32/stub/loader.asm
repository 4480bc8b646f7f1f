; The real-mode part of a 32-bit DOS program: an MZ executable whose load
; module holds this loader, the DPMI host (dpmi_host.asm) and the file's
; bytes of the flat 32-bit image (IMAGE_FILE, which starts with the header
; of image.inc).
;
; The image lives in the program's own block, where DOS loaded it: the MZ
; header asks for all the memory there is (at least the loader's stack),
; and the loader keeps what the image needs (its memory size from the
; header: stack, file's bytes, bss) and gives the rest back, so a program
; needs about its memory size, not its file's size on top.
;
; The loader checks for a 386 (in 8086 code), cuts its block to that size
; and moves its stack to the block's top, asks for a DPMI host with INT
; 2Fh 1687h and, when none answers, installs its own and asks again, so
; that the rest runs the same under any host.  It gives the host its
; private paragraphs, enters protected mode as a 32-bit client, makes the
; image's code and data descriptors and the flat video selector (0000h,
; 0007h-0009h), moves the file's bytes up to their offset (past the stack),
; zeroes the stack and bss, and jumps to its entry with
;   EAX = video selector (base 0, limit 4 GB), EBX = real-mode segment of
;   the image, ECX = selector of the PSP, EDX = 1 when a coprocessor is
;   present (else 0), DS = ES = SS = the image's data, ESP = its stack top,
;   FS = GS = 0.
; What goes wrong is reported in one line on standard error, exit status 1.
;
; Assemble with nasm -f bin -DIMAGE_FILE='"x.bin"' -DPROGRAM_NAME='"NAME"',
; with the PC's facts and image.inc on the include path (cmake/nasm_includes.cmake).

%include "pc_facts.inc"

%ifndef IMAGE_FILE
  %error "IMAGE_FILE must name the flat 32-bit image"
%endif
%ifndef PROGRAM_NAME
  %define PROGRAM_NAME "PROGRAM"
%endif

LOADER_HEADER_BYTES     equ 32    ; the MZ header this file starts with
LOADER_RELOCATIONS_AT   equ 1Ch   ; where its (empty) relocation table would be
LOADER_STACK_BYTES      equ 1024
LOADER_FAILURE          equ 1     ; exit status when the program cannot start
IMAGE_MAX_BYTES         equ 0A0000h ; conventional memory: more can never fit
IMAGE_ALIGN_PARAS       equ DPMI_PAGE_BYTES >> PARAGRAPH_SHIFT ; the image's base: a page
LOADER_DESCRIPTORS      equ 3     ; code, data, video

; ---------------------------------------------------------------------------
; MZ header: no relocations; the loader's stack follows the load module
; (the minimum), and DOS gives as much more as there is (the maximum), of
; which the loader keeps what the image needs.
; ---------------------------------------------------------------------------
        section header start=0
        dw MZ_SIGNATURE
        dw (LOADER_HEADER_BYTES + LOAD_BYTES) % MZ_PAGE_BYTES
        dw (LOADER_HEADER_BYTES + LOAD_BYTES + MZ_PAGE_BYTES - 1) / MZ_PAGE_BYTES
        dw 0                                    ; relocation entries
        dw LOADER_HEADER_BYTES >> PARAGRAPH_SHIFT
        dw LOADER_STACK_BYTES >> PARAGRAPH_SHIFT ; paragraphs needed beyond the module
        dw DOS_ALL_MEMORY                       ; ... and wanted: all there is
        dw LOAD_BYTES >> PARAGRAPH_SHIFT        ; SS, relative to the module
        dw LOADER_STACK_BYTES                   ; SP
        dw 0                                    ; checksum
        dw loader_start                         ; IP
        dw 0                                    ; CS, relative to the module
        dw LOADER_RELOCATIONS_AT
        dw 0                                    ; overlay
        times LOADER_HEADER_BYTES - ($ - $$) db 0

        section text follows=header vstart=0
text_start:

; ---------------------------------------------------------------------------
; Real mode.
; ---------------------------------------------------------------------------
        bits 16
        cpu 8086

loader_start:
        push cs
        pop ds
        mov [psp_seg], es
        call cpu_is_386
        jnc have_386
        mov dx, msg_no_386
        jmp fail

        cpu 386
have_386:
        mov byte [cpu_ok], 1
        ; Whether a coprocessor is there: the image computes in extended
        ; precision on it, or in software without.  FNINIT clears the status
        ; word of a coprocessor that is there; with none, FNSTSW stores
        ; nothing and the marker stays.  With CR0.EM set they would trap, and
        ; EM set means there is none to use.
        smsw ax
        test al, CR0_EM
        jnz .no_coprocessor
        fninit
        mov word [fpu_status], X87_ABSENT_MARKER
        fnstsw [fpu_status]
        cmp byte [fpu_status], 0
        jne .no_coprocessor
        mov byte [fpu_present], 1
.no_coprocessor:
        mov [loader_seg], cs

        ; The image's header, before anything else is asked.
        cmp dword [image + IMAGE_HDR_MAGIC], IMAGE_MAGIC
        mov dx, msg_bad_image
        jne fail
        mov eax, [image + IMAGE_HDR_FILE_END]
        cmp eax, [image + IMAGE_HDR_FILE_START]
        jb fail
        mov eax, [image + IMAGE_HDR_MEMORY_BYTES]
        cmp eax, [image + IMAGE_HDR_FILE_END]
        jb fail
        cmp eax, IMAGE_MAX_BYTES
        mov dx, msg_no_memory
        ja fail

        ; The block: the PSP, this module up to the image, the image's
        ; memory, the loader's stack; the rest back to DOS, for the host's
        ; private data, the heap and child programs.  Too little is the
        ; resize failing (DOS gave the largest block there was).  The
        ; image's base is page aligned, so that no page holds both code
        ; and the stack's top: an emulator that translates code goes
        ; slowly on pages that are written.
        mov cx, cs
        add cx, (IMAGE_OFFSET >> PARAGRAPH_SHIFT) + IMAGE_ALIGN_PARAS - 1
        and cx, -IMAGE_ALIGN_PARAS
        mov [image_seg], cx
        shr eax, PARAGRAPH_SHIFT
        add cx, ax                      ; the image's end: the stack's segment
        jc fail
        mov ax, cx
        add ax, LOADER_STACK_BYTES >> PARAGRAPH_SHIFT
        jc fail
        mov es, [psp_seg]
        mov bx, es
        sub ax, bx
        mov bx, ax
        mov ah, DOS_RESIZE
        int INT_DOS
        jc fail
        ; The loader's stack above the image, out of the way of its move.
        mov ss, cx                      ; interrupts wait for the next one
        mov sp, LOADER_STACK_BYTES

        mov ax, MPX_DPMI_GET_ENTRY
        int INT_MULTIPLEX
        test ax, ax
        jz have_host
        smsw ax
        test al, CR0_PE
        jz .install
        call host_vcpi_present          ; V86 mode: the host's VCPI way
        mov dx, host_msg_vcpi
        jc fail
.install:
        call host_install
        mov ax, MPX_DPMI_GET_ENTRY
        int INT_MULTIPLEX
        test ax, ax
        mov dx, msg_refused
        jnz fail
have_host:
        test bl, DPMI_HOST_32BIT
        mov dx, msg_no_32bit
        jz fail
        mov [dpmi_entry], di
        mov [dpmi_entry + 2], es

        ; The host's private data, then the switch.
        test si, si
        jz .switch
        mov bx, si
        mov ah, DOS_ALLOCATE
        int INT_DOS
        mov dx, msg_no_memory
        jc fail
        mov es, ax
.switch:
        mov ax, DPMI_CLIENT_32BIT
        call far [dpmi_entry]
        jnc protected_start
        mov dx, [host_refusal]          ; set when the host in here said why
        test dx, dx
        jnz fail
        mov dx, msg_refused
        jmp fail

%include "cpu_386.asm"

; Prints "PROGRAM_NAME: " and the message at DX, then exits with status 1
; (after taking the embedded host out again, if it went in).  8086 code
; until it knows there is a 386.
fail:
        push dx
        mov dx, msg_prefix
        call write_string
        pop dx
        call write_string
        mov dx, msg_newline
        call write_string
        cmp byte [in_protected_mode], 0
        jne .exit
        cmp byte [cpu_ok], 0
        je .exit
        cpu 386
        call host_remove
        cpu 8086
.exit:  mov ax, (DOS_EXIT << 8) | LOADER_FAILURE
        int INT_DOS

; Writes the zero-terminated string at DX (in this segment) to standard
; error: directly in real mode, through function 0300h in protected mode.
write_string:
        mov si, dx
        xor cx, cx
.len:   cmp byte [si], 0
        je .write
        inc si
        inc cx
        jmp .len
.write: cmp byte [in_protected_mode], 0
        jne .protected
        mov bx, DOS_STDERR
        mov ah, DOS_WRITE
        int INT_DOS
        ret
        cpu 386
.protected:
        mov word [rm_call + RMC_FLAGS], 0
        mov byte [rm_call + RMC_EAX + 1], DOS_WRITE
        mov word [rm_call + RMC_EBX], DOS_STDERR
        mov [rm_call + RMC_ECX], cx
        mov [rm_call + RMC_EDX], dx
        mov ax, [loader_seg]
        mov [rm_call + RMC_DS], ax
        push ds
        pop es
        mov edi, rm_call
        mov bx, INT_DOS
        xor cx, cx
        mov ax, DPMI_SIMULATE_INTERRUPT
        int INT_DPMI
        ret

; ---------------------------------------------------------------------------
; Protected mode (16-bit code of a 32-bit client): DS = this segment,
; ES = PSP, SS = the loader's stack.
; ---------------------------------------------------------------------------
protected_start:
        mov byte [in_protected_mode], 1
        mov [psp_selector], es
        push ds
        pop es
        xor ax, ax
        mov fs, ax
        mov gs, ax

        ; Descriptors: code, data, video, at the client's privilege level.
        mov ax, DPMI_ALLOCATE_DESCRIPTORS
        mov cx, LOADER_DESCRIPTORS
        int INT_DPMI
        mov bx, DPMI_ALLOCATE_DESCRIPTORS
        jc refused
        mov [code_selector], ax
        mov ax, DPMI_SELECTOR_INCREMENT
        int INT_DPMI
        mov bx, DPMI_SELECTOR_INCREMENT
        jc refused
        mov dx, [code_selector]
        add dx, ax
        mov [data_selector], dx
        add dx, ax
        mov [video_selector], dx
        mov ax, cs
        and al, SELECTOR_RPL_MASK
        shl al, DESC_DPL_SHIFT
        or al, DESC_PRESENT | DESC_SEGMENT
        mov [access_base], al

        movzx edx, word [image_seg]
        shl edx, PARAGRAPH_SHIFT
        mov esi, [image + IMAGE_HDR_MEMORY_BYTES]
        dec esi
        mov bx, [code_selector]
        mov cx, (DESC_BIG << 8) | DESC_CODE | DESC_READABLE
        call make_selector
        mov bx, [data_selector]
        mov cx, (DESC_BIG << 8) | DESC_WRITABLE
        call make_selector
        xor edx, edx
        or esi, -1
        mov bx, [video_selector]
        mov cx, ((DESC_BIG | DESC_GRANULAR) << 8) | DESC_WRITABLE
        call make_selector

        ; The image in place: the file's bytes moved up from where DOS
        ; loaded them to their offset from the image's base, past the
        ; stack (backward, as the two overlap), then the stack below them
        ; and the bss above them zeroed.  The header goes with the move:
        ; what is still needed of it is read first.
        mov ebx, [image + IMAGE_HDR_FILE_END]
        mov edx, [image + IMAGE_HDR_FILE_START]
        push dword [image + IMAGE_HDR_ENTRY]
        push dword [image + IMAGE_HDR_STACK_TOP]
        push dword [image + IMAGE_HDR_MEMORY_BYTES]
        movzx ebp, word [image_seg]
        shl ebp, PARAGRAPH_SHIFT        ; the image's base
        movzx esi, word [loader_seg]
        shl esi, PARAGRAPH_SHIFT
        mov ecx, ebx
        sub ecx, edx                    ; the file's bytes
        lea esi, [esi + ecx + IMAGE_OFFSET - 1] ; their last byte, as loaded
        lea edi, [ebp + ebx - 1]        ; ... and at its offset
        mov ax, [video_selector]
        mov es, ax
        push ds
        mov ds, ax
        std
        a32 rep movsb
        cld
        pop ds
        mov edi, ebp
        mov ecx, edx
        xor al, al
        a32 rep stosb                   ; the stack
        lea edi, [ebp + ebx]
        pop ecx
        sub ecx, ebx
        a32 rep stosb                   ; the bss
        pop ebp                         ; the stack's top

        ; Into the image.
        movzx eax, word [video_selector]
        movzx ebx, word [image_seg]
        movzx ecx, word [psp_selector]
        movzx esi, word [code_selector]
        pop edi                         ; the entry
        mov es, [data_selector]
        movzx edx, byte [fpu_present]
        push es
        pop ds                          ; the loader's data is out of reach now
        push es
        pop ss
        mov esp, ebp
        push esi
        push edi
        o32 retf

; Sets selector BX to base EDX, limit ESI, access CL (type bits; present,
; segment and privilege are added) and extension CH, or fails.
make_selector:
        or cl, [access_base]
        mov ax, DPMI_SET_RIGHTS
        int INT_DPMI
        mov di, DPMI_SET_RIGHTS
        jc .refused
        push edx
        mov dx, si
        mov ecx, esi
        shr ecx, 16
        mov ax, DPMI_SET_LIMIT
        int INT_DPMI
        pop edx
        mov di, DPMI_SET_LIMIT
        jc .refused
        mov ecx, edx
        shr ecx, 16
        mov ax, DPMI_SET_BASE
        int INT_DPMI
        mov di, DPMI_SET_BASE
        jc .refused
        ret
.refused:
        mov bx, di
        jmp refused

; "the DPMI host refused function BX (error AX)".
refused:
        mov di, msg_function_hex
        push ax
        mov ax, bx
        call put_hex4
        pop ax
        mov di, msg_error_hex
        call put_hex4
        mov dx, msg_function
        jmp fail

; Four hex digits of AX at DS:DI.
put_hex4:
        mov cx, 4
.digit: rol ax, 4
        mov bl, al
        and bl, 0Fh
        add bl, '0'
        cmp bl, '9'
        jbe .put
        add bl, 'A' - '0' - 10
.put:   mov [di], bl
        inc di
        loop .digit
        ret

; ---------------------------------------------------------------------------
; Data.
; ---------------------------------------------------------------------------
msg_prefix      db PROGRAM_NAME, ": ", 0
msg_newline     db 13, 10, 0
msg_no_386      db "needs an 80386 or later processor", 0
msg_no_32bit    db "the DPMI host does not run 32-bit programs", 0
msg_no_memory   db "not enough conventional memory", 0
msg_refused     db "the DPMI host refused to switch to protected mode", 0
msg_bad_image   db "the program image is damaged", 0
msg_function    db "the DPMI host refused function "
msg_function_hex db "0000h (error "
msg_error_hex   db "0000h)", 0

cpu_ok          db 0
fpu_status      dw 0
fpu_present     db 0
in_protected_mode db 0
loader_seg      dw 0
psp_seg         dw 0
dpmi_entry      dd 0
image_seg       dw 0
psp_selector    dw 0
code_selector   dw 0
data_selector   dw 0
video_selector  dw 0
access_base     db 0
        align 4
rm_call         times RMC_BYTES db 0

%include "dpmi_host.asm"

        align 16
image:  incbin IMAGE_FILE
IMAGE_OFFSET    equ image - text_start
        align 16
load_end:
LOAD_BYTES      equ load_end - text_start

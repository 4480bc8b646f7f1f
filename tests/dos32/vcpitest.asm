; VCPITEST.COM: a VCPI client of its own, checking the server a DPMI host
; meets in V86 mode (the mini DOS's, bochsrun --v86): "ok - " and
; "not ok - " lines on standard output, as DPMITEST's.  It finds the EMM
; driver by its name, asks DE00h-DE0Bh and checks their answers (the
; pages counted, allocated and freed, and a page freed twice refused), then
; switches to protected mode with DE0Ch through page tables, a GDT and a
; TSS of its own, there allocates a page through the server's entry point,
; maps it and writes it, frees it, and switches back with DE0Ch, finding
; its V86 registers and the BIOS's tick as they were.  Whatever the server
; does wrong shows as a check that fails, or as a fault the mini DOS
; reports (a switch that goes astray triple-faults the PC).
        cpu 386
        org 100h

%include "bios.inc"
%include "cpu.inc"
%include "dos.inc"
%include "pic.inc"
%include "vcpi.inc"
%include "print.inc"

PAGE_BYTES      equ 1000h
PTE_USER_PAGE   equ 7           ; present, writable, user
TEST_LINEAR     equ 400000h     ; where the page from DE04h is mapped
TEST_MARK       equ 'VCPI'
CODE16          equ 08h         ; this program's segment as 16-bit code
DATA16          equ 10h         ; ... as data
FLAT            equ 18h
TSS_SELECTOR    equ 20h
SERVER          equ 28h         ; the server's three descriptors (DE01h)
GDT_ENTRIES     equ 8
TSS_BYTES       equ 104
DEBUG_PROBE     equ 12345000h   ; a DR0 value with DR7 disabling it

%macro CHECK 1                  ; ZF set: ok - %1; clear: not ok - %1
        mov dx, %%text
        call report
        jmp %%over
%%text  db %1, 0
%%over:
%endmacro

%macro VERDICT 2                ; from here ok - %2; jumps to %1: not ok - %2
        xor al, al
        jmp %%verdict
%1:     mov al, 1
%%verdict:
        cmp al, 0
        CHECK %2
%endmacro

start:
        cld
        mov ax, cs
        movzx eax, ax
        shl eax, 4
        mov [linear_base], eax

        ; The EMM driver: "EMMXXXX0" at 000Ah of INT 67h's segment.
        xor ax, ax
        mov es, ax
        mov es, [es:INT_EMS * 4 + 2]
        mov di, EMS_DEVICE_NAME_AT
        mov si, emm_name
        mov cx, 8
        repe cmpsb
        push ds
        pop es
        CHECK "an EMM driver: INT 67h's segment names EMMXXXX0"
        jne finish

        mov ax, VCPI_PRESENT
        int INT_EMS
        test ah, ah
        jnz .absent
        cmp bx, VCPI_VERSION
        jne .absent
        VERDICT .absent, "DE00h: VCPI 1.0 is there"
        jne finish

        ; Tables on pages of their own, in this segment.
        mov eax, [linear_base]
        add eax, tables + PAGE_BYTES - 1
        and eax, ~(PAGE_BYTES - 1)
        sub eax, [linear_base]
        mov [directory], ax
        add ax, PAGE_BYTES
        mov [table0], ax
        add ax, PAGE_BYTES
        mov [table1], ax
        mov di, [directory]
        xor eax, eax
        mov cx, 3 * PAGE_BYTES / 4
        rep stosd

        mov di, [table0]
        mov si, gdt + SERVER
        mov ax, VCPI_GET_INTERFACE
        int INT_EMS
        mov [server_entry], ebx
        mov [table0_end], di
        test ah, ah
        jnz .interface
        mov ax, di
        sub ax, [table0]
        cmp ax, 100h * 4                ; at least the first MB
        jb .interface
        ; ... one to one, present.
        mov si, [table0]
        xor ebx, ebx
.entry: mov eax, [si]
        test al, 1
        jz .interface
        and eax, ~(PAGE_BYTES - 1)
        cmp eax, ebx
        jne .interface
        add ebx, PAGE_BYTES
        add si, 4
        cmp si, [table0_end]
        jb .entry
        cmp byte [gdt + SERVER + 5], 0  ; the code descriptor was written
        je .interface
        VERDICT .interface, "DE01h: the first MB mapped one to one, DI past the entries, the descriptors written"

        mov ax, VCPI_MAX_ADDRESS
        int INT_EMS
        test ah, ah
        jnz .max
        test dx, PAGE_BYTES - 1
        jnz .max
        cmp edx, 100000h
        jb .max
        VERDICT .max, "DE02h: the highest page is a page above 1 MB"

        ; Pages: one allocated is one fewer free, freed one more; a
        ; second free of it is refused.
        mov ax, VCPI_FREE_PAGES
        int INT_EMS
        mov [free_before], edx
        mov ax, VCPI_ALLOCATE_PAGE
        int INT_EMS
        mov [page], edx
        mov bl, ah
        mov ax, VCPI_FREE_PAGES
        int INT_EMS
        inc edx
        cmp edx, [free_before]
        jne .pages
        test bl, bl
        jnz .pages
        test word [page], PAGE_BYTES - 1
        jnz .pages
        mov edx, [page]
        mov ax, VCPI_FREE_PAGE
        int INT_EMS
        test ah, ah
        jnz .pages
        mov ax, VCPI_FREE_PAGES
        int INT_EMS
        cmp edx, [free_before]
        jne .pages
        mov edx, [page]
        mov ax, VCPI_FREE_PAGE
        int INT_EMS
        cmp ah, VCPI_ERR_NOT_ALLOCATED
        jne .pages
        VERDICT .pages, "DE03h-DE05h: a page allocated and freed, the count following; freed twice: 8Ah"

        mov cx, 0B8h
        mov ax, VCPI_PHYSICAL_ADDRESS
        int INT_EMS
        test ah, ah
        jnz .physical
        cmp edx, 0B8000h
        jne .physical
        mov cx, 100h
        mov ax, VCPI_PHYSICAL_ADDRESS
        int INT_EMS
        cmp ah, VCPI_ERR_BAD_PAGE
        jne .physical
        VERDICT .physical, "DE06h: page B8h is at B8000h, page 100h (past the first MB) refused with 8Bh"

        mov ax, VCPI_READ_CR0
        int INT_EMS
        and ebx, 80000001h
        cmp ebx, 80000001h
        CHECK "DE07h: CR0 with paging and protection on"

        ; DR0 loaded and read back, DR7 keeping it disabled; then as it was.
        mov di, debug_before
        mov ax, VCPI_READ_DEBUG
        int INT_EMS
        mov si, debug_before
        mov di, debug_set
        mov cx, 8 * 4
        rep movsb
        mov dword [debug_set], DEBUG_PROBE
        and dword [debug_set + 7 * 4], ~0FFh
        mov di, debug_set
        mov ax, VCPI_LOAD_DEBUG
        int INT_EMS
        mov di, debug_after
        mov ax, VCPI_READ_DEBUG
        int INT_EMS
        mov di, debug_before
        mov ax, VCPI_LOAD_DEBUG
        int INT_EMS
        cmp dword [debug_after], DEBUG_PROBE
        CHECK "DE08h/DE09h: DR0 loaded reads back"

        mov ax, VCPI_GET_PIC_VECTORS
        int INT_EMS
        mov [pics], bx
        mov [pics + 2], cx
        mov bx, 50h
        mov cx, 58h
        mov ax, VCPI_SET_PIC_VECTORS
        int INT_EMS
        mov ax, VCPI_GET_PIC_VECTORS
        int INT_EMS
        push bx
        push cx
        mov bx, [pics]
        mov cx, [pics + 2]
        mov ax, VCPI_SET_PIC_VECTORS
        int INT_EMS
        pop cx
        pop bx
        cmp dword [pics], PIC1_VECTOR_BASE | (PIC2_VECTOR_BASE << 16)
        jne .pics
        cmp bx, 50h
        jne .pics
        cmp cx, 58h
        jne .pics
        VERDICT .pics, "DE0Ah/DE0Bh: the BIOS's 08h and 70h, and what DE0Bh said given back"

        mov ah, SYSTEM_EXTENDED_MEMORY
        int INT_SYSTEM
        jc .extended
        test ax, ax
        jnz .extended
        VERDICT .extended, "INT 15h 88h: no extended memory beside the server's pages"

        call switch_test
finish:
        mov ax, DOS_EXIT << 8
        int INT_DOS

; DE0Ch to protected mode, the server's entry from there, DE0Ch back.
switch_test:
        ; The page directory: the first 4 MB by the server's table, the
        ; next by a table of our own.
        mov cx, [directory]
        call physical
        mov [switch_data + VCPI_SWITCH_CR3], edx
        mov cx, [table0]
        call physical
        or dl, PTE_USER_PAGE
        mov bx, [directory]
        mov [bx], edx
        mov cx, [table1]
        call physical
        or dl, PTE_USER_PAGE
        mov [bx + 4], edx

        ; The GDT: this segment as code and data, all of memory, a TSS.
        mov eax, [linear_base]
        mov [gdt + CODE16 + 2], ax
        mov [gdt + DATA16 + 2], ax
        shr eax, 16
        mov [gdt + CODE16 + 4], al
        mov [gdt + DATA16 + 4], al
        mov eax, [linear_base]
        add eax, tss
        mov [gdt + TSS_SELECTOR + 2], ax
        shr eax, 16
        mov [gdt + TSS_SELECTOR + 4], al
        mov eax, [linear_base]
        add eax, gdt
        mov [gdtr + 2], eax
        mov eax, [linear_base]
        add eax, gdtr
        mov [switch_data + VCPI_SWITCH_GDTR], eax
        mov eax, [linear_base]
        add eax, idtr
        mov [switch_data + VCPI_SWITCH_IDTR], eax
        mov word [switch_data + VCPI_SWITCH_TR], TSS_SELECTOR
        mov dword [switch_data + VCPI_SWITCH_EIP], in_protected_mode
        mov word [switch_data + VCPI_SWITCH_CS], CODE16

        mov [v86_sp], sp
        mov [v86_ss], ss
        mov ax, cs                      ; FS = GS = CS too: to find again
        mov fs, ax
        mov gs, ax
        mov ax, BDA_SEGMENT
        mov es, ax
        mov eax, [es:BDA_TICK_COUNT_OFFSET]
        mov [tick_before], eax
        push ds
        pop es
        mov esi, [linear_base]
        add esi, switch_data
        cli
        mov ax, VCPI_SWITCH
        int INT_EMS
        ; Not reached: DE0Ch goes on at in_protected_mode.
        sti
        mov byte [switch_failed], 1
        jmp back_in_v86

in_protected_mode:
        mov ax, DATA16
        mov ds, ax
        mov ss, ax
        movzx esp, word [v86_sp]
        mov byte [reached], 1
        smsw ax
        mov [pm_msw], ax
        mov ax, VCPI_FREE_PAGES
        o32 call far [server_entry]
        mov [pm_free_before], edx
        mov ax, VCPI_ALLOCATE_PAGE
        o32 call far [server_entry]
        mov [pm_alloc_status], ah
        mov [pm_page], edx
        test ah, ah
        jnz .back
        mov bx, [table1]
        or dl, PTE_USER_PAGE
        mov [bx], edx
        mov eax, cr3
        mov cr3, eax
        mov ax, FLAT
        mov es, ax
        mov dword [es:dword TEST_LINEAR], TEST_MARK
        mov eax, [es:dword TEST_LINEAR]
        mov [pm_mark], eax
        mov edx, [pm_page]
        mov ax, VCPI_FREE_PAGE
        o32 call far [server_entry]
        mov [pm_free_status], ah
        mov ax, VCPI_FREE_PAGES
        o32 call far [server_entry]
        mov [pm_free_after], edx
.back:  ; To V86 mode: GS FS DS ES SS ESP EFLAGS CS EIP, then the call's
        ; return address.
        movzx eax, word [v86_ss]
        push eax                        ; GS
        push eax                        ; FS
        push eax                        ; DS
        push eax                        ; ES
        push eax                        ; SS
        movzx eax, word [v86_sp]
        push eax                        ; ESP
        push dword FLAG_RESERVED_1      ; EFLAGS
        movzx eax, word [v86_ss]
        push eax                        ; CS: this .COM's segment
        push dword back_in_v86          ; EIP
        mov ax, VCPI_SWITCH
        o32 call far [server_entry]

back_in_v86:
        sti
        cmp byte [switch_failed], 0
        jne .into
        cmp byte [reached], 1
        jne .into
        VERDICT .into, "DE0Ch from V86 mode: into protected mode at the entry given"
        jne .done
        cmp byte [reached], 1
        jne .pm
        test byte [pm_msw], CR0_PE
        jz .pm
        mov ax, cs
        mov bx, ds
        cmp ax, bx
        jne .pm
        mov bx, es
        cmp ax, bx
        jne .pm
        mov bx, fs
        cmp ax, bx
        jne .pm
        mov bx, gs
        cmp ax, bx
        jne .pm
        mov bx, ss
        cmp ax, bx
        jne .pm
        cmp sp, [v86_sp]
        jne .pm
        smsw ax
        test al, CR0_PE                 ; V86 mode, not real mode
        jz .pm
        VERDICT .pm, "DE0Ch from protected mode: back in V86 mode with CS, DS, ES, FS, GS and SS:SP as given"
        cmp byte [pm_alloc_status], 0
        jne .entry
        cmp byte [pm_free_status], 0
        jne .entry
        mov eax, [pm_free_after]
        cmp eax, [pm_free_before]
        jne .entry
        cmp dword [pm_mark], TEST_MARK
        jne .entry
        VERDICT .entry, "the entry point in protected mode: DE03h-DE05h, the page mapped and written"
        ; The BIOS's tick moves again: IRQ 0 reflected as before.
        mov ax, BDA_SEGMENT
        mov es, ax
        mov eax, [tick_before]
        mov ecx, 1000000h               ; polls: far past a tick
.tick:  cmp eax, [es:BDA_TICK_COUNT_OFFSET]
        jne .moved
        dec ecx
        jnz .tick
        push ds
        pop es
        jmp .stuck
.moved: push ds
        pop es
        VERDICT .stuck, "afterwards the BIOS's tick moves"
.done:  ret

; EDX = the physical address of the page at offset CX of this segment.
physical:
        push ax
        push cx
        movzx ecx, cx
        add ecx, [linear_base]
        shr ecx, 12
        mov ax, VCPI_PHYSICAL_ADDRESS
        int INT_EMS
        pop cx
        pop ax
        ret

; "ok - TEXT" when ZF is set, "not ok - TEXT" when clear; DX = TEXT.
report:
        pushf
        push dx
        mov dx, msg_not_ok
        jnz .say
        mov dx, msg_ok
.say:   call print_string
        pop dx
        call print_string
        call print_newline
        popf
        ret

        PRINT_ROUTINES

msg_ok          db "ok - ", 0
msg_not_ok      db "not ok - ", 0
emm_name        db "EMMXXXX0"

        align 8
gdt:    dq 0
        dw 0FFFFh, 0                    ; CODE16
        db 0, 9Ah, 0, 0
        dw 0FFFFh, 0                    ; DATA16
        db 0, 92h, 0, 0
        dw 0FFFFh, 0                    ; FLAT
        db 0, 92h, 0CFh, 0
        dw TSS_BYTES - 1, 0             ; TSS_SELECTOR, available
        db 0, 89h, 0, 0
        times GDT_ENTRIES * 8 - ($ - gdt) db 0
gdtr:   dw GDT_ENTRIES * 8 - 1
        dd 0
idtr:   dw 0                            ; no interrupt may come: IF stays clear
        dd 0
        align 4
tss:    times TSS_BYTES db 0
switch_data     times VCPI_SWITCH_CS + 2 db 0
server_entry    dd 0
                dw SERVER
linear_base     dd 0
free_before     dd 0
page            dd 0
tick_before     dd 0
debug_before    times 8 dd 0
debug_set       times 8 dd 0
debug_after     times 8 dd 0
pics            dw 0, 0
directory       dw 0
table0          dw 0
table0_end      dw 0
table1          dw 0
v86_sp          dw 0
v86_ss          dw 0
switch_failed   db 0
reached         db 0
pm_msw          dw 0
pm_alloc_status db 0FFh
pm_free_status  db 0FFh
pm_page         dd 0
pm_mark         dd 0
pm_free_before  dd 0
pm_free_after   dd 0FFFFFFFFh
tables:

; RELOC.EXE, an MZ program written out by hand: a 64-byte header with four
; relocations, a load module whose code starts one paragraph in (CS = load
; segment + 1), a stack in the extra paragraphs past the file.  It checks
; what DOS must have done, one "ok -" or "not ok -" line each: DS = ES =
; the PSP; CS, SS:SP and the relocated words (one named from the code's
; segment, one from segment 0 with an offset past 15); the block is PSP +
; module + the most extra paragraphs the header asks for; the environment
; ends with A:\RELOC.EXE.  Exit status: the number of failed checks.
;
; Assembled by `assemble` of tests/dos/checks.sh, as RELOC.EXE.
        cpu     386

%include "cpu.inc"
%include "dos.inc"
%include "minidos.inc"
%include "print.inc"
%include "check.inc"

HEADER_BYTES    equ 40h
RELOCATION_AT   equ 20h
CODE_PARA       equ 1           ; CS, relative to the load segment
STACK_BYTES     equ 100h
MIN_EXTRA       equ STACK_BYTES >> PARAGRAPH_SHIFT
MAX_EXTRA       equ 100h
MODULE_PARAS    equ CODE_PARA + ((code_end - code_start + 15) >> PARAGRAPH_SHIFT)
FILE_BYTES      equ HEADER_BYTES + MODULE_PARAS * 16

        section header start=0
        dw MZ_SIGNATURE
        dw FILE_BYTES % MZ_PAGE_BYTES
        dw (FILE_BYTES + MZ_PAGE_BYTES - 1) / MZ_PAGE_BYTES
        dw RELOCATIONS
        dw HEADER_BYTES >> PARAGRAPH_SHIFT
        dw MIN_EXTRA
        dw MAX_EXTRA
        dw MODULE_PARAS                 ; SS: the first paragraph past the module
        dw STACK_BYTES                  ; SP
        dw 0
        dw start                        ; IP
        dw CODE_PARA                    ; CS
        dw RELOCATION_AT
        dw 0
        times RELOCATION_AT - ($ - $$) db 0
relocations:
        dw reloc_cs + 1, CODE_PARA
        dw reloc_ss + 1, CODE_PARA
        dw far_word, CODE_PARA
        dw far_word_2 + CODE_PARA * 16, 0
RELOCATIONS     equ ($ - relocations) / 4
        times HEADER_BYTES - ($ - $$) db 0

        section pad follows=header
        times CODE_PARA * 16 db 0

        section code follows=pad vstart=0
code_start:
start:
        mov [cs:psp], ds
        mov ax, ds
        mov bx, es
        push cs
        pop ds
        cmp ax, bx
        CHECK "DS = ES = the PSP"

reloc_cs:
        mov ax, CODE_PARA
        mov bx, cs
        cmp ax, bx
        CHECK "CS = load segment + 1, and a relocated word says so"

reloc_ss:
        mov ax, MODULE_PARAS
        mov bx, ss
        cmp ax, bx
        jne .stack
        cmp sp, STACK_BYTES
.stack: CHECK "SS:SP from the header, SS relocated"

        mov ax, cs
        cmp [far_word], ax
        jne .words
        cmp [far_word_2], ax
.words: CHECK "relocated words in the data, by either kind of entry"

        mov es, [psp]
        mov ax, [es:PSP_MEMORY_END]
        sub ax, [psp]
        cmp ax, PSP_PARAS + MODULE_PARAS + MAX_EXTRA
        CHECK "the block: PSP, module and the most extra paragraphs"

        mov es, [es:PSP_ENVIRONMENT]
        xor di, di
        xor al, al
        mov cx, 0FFFFh
.skip:  repne scasb                     ; to the end of a variable
        cmp byte [es:di], 0
        jne .skip
        add di, 3                       ; the zero, the count
        mov si, path
        mov cx, PATH_BYTES
        repe cmpsb
        CHECK "the environment ends with A:\RELOC.EXE"

        mov al, [failures]
        mov ah, DOS_EXIT
        int INT_DOS

        CHECK_ROUTINES
        PRINT_ROUTINES

far_word        dw CODE_PARA
far_word_2      dw CODE_PARA
path            db "A:\RELOC.EXE", 0
PATH_BYTES      equ $ - path
psp             dw 0
        times (16 - ($ - $$) % 16) % 16 db 0
code_end:

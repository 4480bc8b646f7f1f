; The machine-level operations of DPMITEST and CLOCKTST (see dpmi_calls.h).
        bits 32

%include "cpu.inc"
%include "dos.inc"
%include "dpmi.inc"
%include "dpmi_calls.inc"          ; PROBE_VECTOR, from dpmi_calls.h

; struct call_regs of dpmi_calls.h
struc cr
.eax    resd 1
.ebx    resd 1
.ecx    resd 1
.edx    resd 1
.esi    resd 1
.edi    resd 1
.ebp    resd 1
.es     resw 1
.gs     resw 1
.flags  resd 1
.fs     resw 1
endstruc

CDECL_ARG1      equ 4           ; [esp + 4] at entry: the first argument

        section .text

; Loads the block, runs INSN, stores the block back; callee-saved
; registers, ES and FS kept.  GS keeps what the call left in it.
%macro CALL_WITH_REGS 1
        push ebp
        push ebx
        push esi
        push edi
        push es
        push fs
        mov ebp, [esp + 6 * 4 + CDECL_ARG1]
        push ebp
        mov es, [ebp + cr.es]
        mov fs, [ebp + cr.fs]
        mov gs, [ebp + cr.gs]
        mov eax, [ebp + cr.eax]
        mov ebx, [ebp + cr.ebx]
        mov ecx, [ebp + cr.ecx]
        mov edx, [ebp + cr.edx]
        mov esi, [ebp + cr.esi]
        mov edi, [ebp + cr.edi]
        mov ebp, [ebp + cr.ebp]
        %1
        pushfd
        push ebp
        mov ebp, [esp + 8]
        pop dword [ebp + cr.ebp]
        pop dword [ebp + cr.flags]
        mov [ebp + cr.eax], eax
        mov [ebp + cr.ebx], ebx
        mov [ebp + cr.ecx], ecx
        mov [ebp + cr.edx], edx
        mov [ebp + cr.esi], esi
        mov [ebp + cr.edi], edi
        mov [ebp + cr.fs], fs
        mov [ebp + cr.gs], gs
        add esp, 4
        pop fs
        pop es
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret
%endmacro

        global dpmi_int31
dpmi_int31:
        CALL_WITH_REGS int INT_DPMI

; INT 31h with DS = CS, for 0303h's DS:ESI (the procedure).
        global dpmi_int31_code_ds
dpmi_int31_code_ds:
        CALL_WITH_REGS call int31_with_code_ds
int31_with_code_ds:
        push ds
        push cs
        pop ds
        int INT_DPMI
        pop ds
        ret

; INT 31h with the words pushed: every register is the call's by then, so
; the words' place and count, and ECX and ESI while they are pushed, wait
; in memory.
        global dpmi_int31_words
dpmi_int31_words:
        mov eax, [esp + CDECL_ARG1 + 4]
        mov [words_at], eax
        mov eax, [esp + CDECL_ARG1 + 8]
        mov [words_count], eax
        CALL_WITH_REGS call int31_with_words
int31_with_words:
        mov [words_ecx], ecx
        mov [words_esi], esi
        mov ecx, [words_count]
        mov esi, [words_at]
        lea esi, [esi + ecx * 2]
.push:  sub esi, 2
        push word [esi]
        loop .push
        mov ecx, [words_ecx]
        mov esi, [words_esi]
        int INT_DPMI
        mov [words_ecx], ecx            ; MOV and LEA keep the carry
        mov ecx, [words_count]
        lea esp, [esp + ecx * 2]
        mov ecx, [words_ecx]
        ret

        section .bss
words_at        resd 1
words_count     resd 1
words_ecx       resd 1
words_esi       resd 1
        section .text

        global soft_int_probe, soft_int_dos, soft_int_multiplex
soft_int_probe:
        CALL_WITH_REGS int PROBE_VECTOR
soft_int_dos:
        CALL_WITH_REGS int INT_DOS
soft_int_multiplex:
        CALL_WITH_REGS int INT_MULTIPLEX

        global read_cs, read_ds, read_ss, read_gs, load_gs, gs_peek32, gs_poke32
read_cs:
        xor eax, eax
        mov ax, cs
        ret
read_ds:
        xor eax, eax
        mov ax, ds
        ret
read_ss:
        xor eax, eax
        mov ax, ss
        ret
read_gs:
        xor eax, eax
        mov ax, gs
        ret
load_gs:
        mov gs, [esp + CDECL_ARG1]
        ret
gs_peek32:
        mov eax, [esp + CDECL_ARG1]
        mov eax, [gs:eax]
        ret
gs_poke32:
        mov eax, [esp + CDECL_ARG1]
        mov edx, [esp + CDECL_ARG1 + 4]
        mov [gs:eax], edx
        ret

; uint32_t f(uint16_t selector, int *ok)
%macro SELECTOR_QUERY 1
        movzx ecx, word [esp + CDECL_ARG1]
        mov edx, [esp + CDECL_ARG1 + 4]
        xor eax, eax
        %1 eax, ecx
        setz cl
        movzx ecx, cl
        mov [edx], ecx
        ret
%endmacro

        global seg_limit, seg_rights, seg_readable, seg_writable
seg_limit:
        SELECTOR_QUERY lsl
seg_rights:
        SELECTOR_QUERY lar
seg_readable:
        xor eax, eax
        verr word [esp + CDECL_ARG1]
        setz al
        ret
seg_writable:
        xor eax, eax
        verw word [esp + CDECL_ARG1]
        setz al
        ret

; The processor's type as DPMI function 0400h reports it in CL: 3 when
; EFLAGS.AC cannot be toggled (a 386), 4 when EFLAGS.ID cannot (a 486
; without CPUID), else the CPUID family.
        global processor_type
processor_type:
        push ebx
        mov ebx, FLAG_ALIGNMENT_CHECK
        call toggles
        mov eax, 3
        jz .done
        mov ebx, FLAG_ID
        call toggles
        mov eax, 4
        jz .done
        mov eax, 1
        cpuid                           ; EAX bits 8-11: the family
        shr eax, 8
        and eax, 0Fh
.done:  pop ebx
        ret
; ZF clear when EFLAGS bit EBX can be changed; EFLAGS kept.
toggles:
        pushfd
        pushfd
        xor [esp], ebx
        popfd
        pushfd
        pop eax
        popfd
        pushfd
        xor eax, [esp]
        add esp, 4
        test eax, ebx
        ret

; uint32_t read_with_alignment_check(const void *p): the doubleword at p,
; read with EFLAGS.AC set, which faults (exception 11h) at level 3 when p
; is not a multiple of 4 and CR0.AM is set.  EFLAGS is put back.
        global read_with_alignment_check
read_with_alignment_check:
        mov edx, [esp + CDECL_ARG1]
        pushfd
        pushfd
        or dword [esp], FLAG_ALIGNMENT_CHECK
        popfd
        mov eax, [edx]
        popfd
        ret

        global interrupts_off, interrupts_on
interrupts_off:
        cli
        ret
interrupts_on:
        sti
        ret

; Arms the real-mode IRQ 0 hook (its doubleword at GS:EAX = 1) with the
; block's registers and EFLAGS loaded, and spins until the hook has run and
; cleared it, changing no flag and no register but ECX (MOV and JECXZ);
; then stores the registers and EFLAGS back.
        global spin_until_hook_ran
spin_until_hook_ran:
        push ebp
        push ebx
        push esi
        push edi
        push gs
        mov ebp, [esp + 5 * 4 + CDECL_ARG1]
        push ebp
        mov gs, [ebp + cr.gs]
        push dword [ebp + cr.flags]
        mov eax, [ebp + cr.eax]
        mov ebx, [ebp + cr.ebx]
        mov edx, [ebp + cr.edx]
        mov esi, [ebp + cr.esi]
        mov edi, [ebp + cr.edi]
        mov ebp, [ebp + cr.ebp]
        popfd
        mov dword [gs:eax], 1
.spin:  mov ecx, [gs:eax]
        jecxz .ran
        jmp .spin
.ran:   pushfd
        cld                             ; for the caller, whatever came back
        push ebp
        mov ebp, [esp + 8]
        pop dword [ebp + cr.ebp]
        pop dword [ebp + cr.flags]
        mov [ebp + cr.eax], eax
        mov [ebp + cr.ebx], ebx
        mov [ebp + cr.edx], edx
        mov [ebp + cr.esi], esi
        mov [ebp + cr.edi], edi
        add esp, 4
        pop gs
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret

; ---------------------------------------------------------------------------
; The protected-mode handlers (struct pm_hook of dpmi_calls.h), at the
; client's level with whatever DS the interrupted code had.
; ---------------------------------------------------------------------------
struc ph
.ds             resd 1
.chain          resd 2          ; offset, selector: a JMP FAR operand
.chains         resd 1
.count          resd 1
.eax            resd 1
.ebx            resd 1
.esi            resd 1
.edi            resd 1
.cs             resd 1
.flags          resd 1
endstruc

%macro PM_HOOK 1
        push ds
        mov ds, [cs:%1 + ph.ds]
        inc dword [%1 + ph.count]
        mov [%1 + ph.eax], eax
        mov [%1 + ph.ebx], ebx
        mov [%1 + ph.esi], esi
        mov [%1 + ph.edi], edi
        mov [%1 + ph.cs], cs
        pushfd
        pop dword [%1 + ph.flags]
        cmp dword [%1 + ph.chains], 0
        pop ds
        jne %%chain
        not eax
        iretd
%%chain:
        jmp far [cs:%1 + ph.chain]
%endmacro

        global soft_hook_entry, tick_hook_entry
soft_hook_entry:
        PM_HOOK soft_hook
tick_hook_entry:
        PM_HOOK tick_hook

; An exception handler (struct exception_hook of dpmi_calls.h): it counts,
; stores the frame and its own SS, moves the frame's EIP on by `skip` and
; returns to the host with RETF, every register kept.
struc eh
.ds             resd 1
.skip           resd 1
.count          resd 1
.error          resd 1
.eip            resd 1
.cs             resd 1
.eflags         resd 1
.esp            resd 1
.ss             resd 1
.handler_ss     resd 1
endstruc
EH_FRAME        equ 8           ; [ESP + 8] past DS and EAX: the frame
FRAME_ERROR     equ 08h         ; past the far return address
FRAME_EIP       equ 0Ch

        global exception_hook_entry
exception_hook_entry:
        push ds
        push eax
        mov ds, [cs:exception_hook + eh.ds]
        inc dword [exception_hook + eh.count]
%assign i 0
%rep 6
        mov eax, [esp + EH_FRAME + FRAME_ERROR + i * 4]
        mov [exception_hook + eh.error + i * 4], eax
%assign i i + 1
%endrep
        mov [exception_hook + eh.handler_ss], ss
        mov eax, [exception_hook + eh.skip]
        add [esp + EH_FRAME + FRAME_EIP], eax
        pop eax
        pop ds
        retf

; uint32_t divide_fault(void) and uint32_t selector_fault(uint16_t): a
; 2-byte instruction that faults (DIV by zero; MOV GS of the selector),
; the ESP it faulted with at fault_esp; then FAULT_PASSED if ESI and EDI
; came through as they were, else 0.
        global divide_fault, divide_fault_at, selector_fault, selector_fault_at, fault_esp
divide_fault:
        push esi
        push edi
        mov esi, 13572468h
        mov edi, ~13572468h
        xor edx, edx
        xor eax, eax
        xor ecx, ecx
        mov [fault_esp], esp
divide_fault_at:
        div ecx
        jmp fault_passed
selector_fault:
        push esi
        push edi
        mov esi, 13572468h
        mov edi, ~13572468h
        mov eax, [esp + 8 + CDECL_ARG1]
        mov [fault_esp], esp
selector_fault_at:
        mov gs, ax
fault_passed:
        xor eax, eax
        cmp esi, 13572468h
        jne .done
        cmp edi, ~13572468h
        jne .done
        mov eax, FAULT_PASSED
.done:  pop edi
        pop esi
        ret

        section .data
        global exception_hook
exception_hook: times eh_size db 0
fault_esp:      dd 0
        global soft_hook, tick_hook
soft_hook:      times ph_size db 0
tick_hook:      times ph_size db 0

; ---------------------------------------------------------------------------
; The real-mode probe, position-independent within its segment (CS-relative
; offsets from probe_start, which is copied to offset 0).
; ---------------------------------------------------------------------------
        section .rodata
        global probe_start, probe_seen, probe_answer, probe_entry, probe_end
probe_start:
probe_seen:     times RMC_BYTES db 0
probe_answer:   times RMC_BYTES db 0
SEEN            equ probe_seen - probe_start
ANSWER          equ probe_answer - probe_start
IRET_FLAGS      equ 4           ; [SP + 4]: the flags of the IRET frame

        bits 16
probe_entry:
        mov [cs:SEEN + RMC_EAX], eax
        mov [cs:SEEN + RMC_EBX], ebx
        mov [cs:SEEN + RMC_ECX], ecx
        mov [cs:SEEN + RMC_EDX], edx
        mov [cs:SEEN + RMC_ESI], esi
        mov [cs:SEEN + RMC_EDI], edi
        mov [cs:SEEN + RMC_EBP], ebp
        mov [cs:SEEN + RMC_DS], ds
        mov [cs:SEEN + RMC_ES], es
        mov [cs:SEEN + RMC_FS], fs
        mov [cs:SEEN + RMC_GS], gs
        mov [cs:SEEN + RMC_SS], ss
        mov [cs:SEEN + RMC_SP], sp
        pushf
        pop word [cs:SEEN + RMC_IP]
        mov bp, sp
        mov ax, [bp + IRET_FLAGS]
        mov [cs:SEEN + RMC_FLAGS], ax
        mov word [cs:SEEN + RMC_CS], 0
        mov eax, [cs:ANSWER + RMC_EAX]
        mov ebx, [cs:ANSWER + RMC_EBX]
        mov ecx, [cs:ANSWER + RMC_ECX]
        mov edx, [cs:ANSWER + RMC_EDX]
        mov esi, [cs:ANSWER + RMC_ESI]
        mov edi, [cs:ANSWER + RMC_EDI]
        mov ebp, [cs:ANSWER + RMC_EBP]
        mov es, [cs:ANSWER + RMC_ES]
        mov fs, [cs:ANSWER + RMC_FS]
        mov gs, [cs:ANSWER + RMC_GS]
        mov ds, [cs:ANSWER + RMC_DS]
        push word [cs:ANSWER + RMC_FLAGS]
        popf
        retf 2
probe_end:

; ---------------------------------------------------------------------------
; The real-mode IRQ 0 hook, position-independent like the probe: it chains
; to the handler it replaced and, when armed (hook_armed nonzero), does
; what a handler of a hardware interrupt must not be able to do to the
; code it interrupted: it sets every status flag in its IRET frame and
; inverts ESI and EDI.  Then it disarms itself.
; ---------------------------------------------------------------------------
        global hook_start, hook_chain, hook_armed, hook_entry, hook_end
hook_start:
hook_chain:     dd 0
hook_armed:     dd 0
CHAIN           equ hook_chain - hook_start
ARMED           equ hook_armed - hook_start
HOOK_FRAME_FLAGS equ 6          ; [BP + 6] past the saved BP, IP and CS

        bits 16
hook_entry:
        pushf
        call far [cs:CHAIN]
        cmp dword [cs:ARMED], 0
        je .done
        not esi
        not edi
        push bp
        mov bp, sp
        or word [bp + HOOK_FRAME_FLAGS], FLAGS_RETURNED
        pop bp
        mov dword [cs:ARMED], 0
.done:  iret
hook_end:

;---------------------------------------------------------------------------
; The callback procedure of 0303h (struct callback_hook_block): it returns
; to the real-mode caller as RETF (frame_bytes 4) or IRET (6) would, puts
; NOT EBX in the structure's EAX, and counts and stores what it came with.
; ---------------------------------------------------------------------------
        section .text
struc cb
.ds             resd 1
.frame_bytes    resd 1
.count          resd 1
.stack_sp       resd 1
.stack_ds       resd 1
.ss             resd 1
.flags          resd 1
.struct_es      resd 1
.struct_edi     resd 1
endstruc

        bits 32
        section .data
        global callback_hook
callback_hook:  times cb_size db 0

        section .text
        global callback_entry
callback_entry:
        mov eax, [esi]                  ; the caller's return IP and CS
        mov [es:edi + RMC_IP], eax
        mov eax, [cs:callback_hook + cb.frame_bytes]
        add [es:edi + RMC_SP], ax
        mov eax, [es:edi + RMC_EBX]
        not eax
        mov [es:edi + RMC_EAX], eax
        mov ecx, ds
        mov ds, [cs:callback_hook + cb.ds]
        mov [callback_hook + cb.stack_sp], esi
        mov [callback_hook + cb.stack_ds], ecx
        inc dword [callback_hook + cb.count]
        mov [callback_hook + cb.ss], ss
        mov [callback_hook + cb.struct_es], es
        mov [callback_hook + cb.struct_edi], edi
        pushfd
        pop dword [callback_hook + cb.flags]
        iretd

; ---------------------------------------------------------------------------
; A raw switch to real mode and back (struct raw_trip_args): the state save
; routine of 0305h called in both modes (AL = 0, then 1), real mode at
; raw_entry in the block (CS = DS = ES = SS = its segment), where it stores
; what it found and the BIOS's memory size (INT 12h), and back up with the
; registers this side left in the block.  EBP goes through both switches.
; ---------------------------------------------------------------------------
struc rt
.to_real        resd 2          ; offset, selector: 0306h's SI:EDI
.save_pm        resd 2          ; 0305h's SI:EDI
.block_selector resd 1
.block_segment  resd 1
.stack_top      resd 1
.ebp            resd 1
.ebp_back       resd 1
.fs_back        resd 1
.gs_back        resd 1
.flags_back     resd 1
endstruc

        global raw_trip
raw_trip:
        push ebp
        push ebx
        push esi
        push edi
        push fs
        push gs
        push es
        mov edx, [esp + 7 * 4 + CDECL_ARG1]
        push edx
        mov gs, [edx + rt.block_selector]
        mov [gs:BACK + rb.ds], ds
        mov [gs:BACK + rb.es], es
        mov [gs:BACK + rb.ss], ss
        mov [gs:BACK + rb.cs], cs
        mov dword [gs:BACK + rb.eip], .back
        mov [gs:BACK + rb.esp], esp
        push ds
        pop es
        xor edi, edi
        mov al, 0
        call far [edx + rt.save_pm]
        mov ebp, [edx + rt.ebp]
        mov eax, [edx + rt.block_segment]
        mov ecx, eax
        mov esi, eax
        mov ebx, [edx + rt.stack_top]
        push dword [edx + rt.to_real + 4]
        push dword [edx + rt.to_real]
        mov edi, RAW_ENTRY
        mov edx, eax
        jmp far [esp]
.back:  mov eax, ebp
        pop edx
        mov [edx + rt.ebp_back], eax
        mov [edx + rt.fs_back], fs
        mov [edx + rt.gs_back], gs
        pushfd
        pop dword [edx + rt.flags_back]
        pop es
        pop gs
        pop fs
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret

struc rb                        ; the way back, in the block
.ds     resw 1
.es     resw 1
.ss     resw 1
.cs     resw 1
.esp    resd 1
.eip    resd 1
endstruc

        section .rodata
        global raw_start, raw_to_pm, raw_save_rm, raw_seen, raw_entry, raw_end
raw_start:
raw_to_pm:      dd 0            ; 0306h's BX:CX, as offset:segment
raw_save_rm:    dd 0            ; 0305h's BX:CX, the same
raw_back:       times rb_size db 0
raw_seen:       times RMC_BYTES db 0    ; as the real-mode call structure
raw_bios_kb:    dw 0
TO_PM           equ raw_to_pm - raw_start
SAVE_RM         equ raw_save_rm - raw_start
BACK            equ raw_back - raw_start
RSEEN           equ raw_seen - raw_start
BIOS_KB         equ raw_bios_kb - raw_start
RAW_ENTRY       equ raw_entry - raw_start

        bits 16
raw_entry:
        mov [cs:RSEEN + RMC_DS], ds
        mov [cs:RSEEN + RMC_ES], es
        mov [cs:RSEEN + RMC_FS], fs
        mov [cs:RSEEN + RMC_GS], gs
        mov [cs:RSEEN + RMC_SS], ss
        mov [cs:RSEEN + RMC_SP], sp
        mov [cs:RSEEN + RMC_EBP], ebp
        mov [cs:RSEEN + RMC_CS], cs
        pushf
        pop word [cs:RSEEN + RMC_FLAGS]
        mov al, 1
        call far [cs:SAVE_RM]
        int 12h
        mov [cs:BIOS_KB], ax
        mov ax, [cs:BACK + rb.ds]
        mov cx, [cs:BACK + rb.es]
        mov dx, [cs:BACK + rb.ss]
        mov ebx, [cs:BACK + rb.esp]
        mov si, [cs:BACK + rb.cs]
        mov edi, [cs:BACK + rb.eip]
        jmp far [cs:TO_PM]
raw_end:
        bits 32

        section .note.GNU-stack noalloc noexec nowrite progbits

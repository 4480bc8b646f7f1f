; The DPMI host of the loader: a DPMI 0.9 host for one 32-bit client on a
; machine that runs DOS in real mode with no host of its own.  The same
; sources make DPMIRES.COM (resident.asm), where the host stays installed
; and serves one client after another (host_stays).
;
; Installing it hooks INT 2Fh so that function 1687h answers with the mode
; switch entry.  The client runs at privilege level 3 with IOPL 3 (it may
; use IN, OUT, CLI and STI); the host runs at level 0 and drops to real
; mode for everything DOS and the BIOS do:
;  - software interrupts from the client are reflected to their real-mode
;    handlers with its general registers and flags, and the handler's
;    general registers and status flags come back;
;  - hardware interrupts (IRQ 0-7 on vectors 08h-0Fh, IRQ 8-15 on 70h-77h,
;    as the BIOS programmed the PICs) and the NMI are reflected the same
;    way, but hand nothing back: the interrupted client goes on as it was;
;  - a software interrupt or an IRQ for which the client installed a
;    handler (0205h) goes to that handler instead, at the client's level;
;    the default it chains to (0204h) is the host's handling above;
;  - INT 21h AH=4Ch ends the client: the host restores what it changed (the
;    vectors it hooked, the PIC masks, A20, CR0.AM and CR0.NE, the
;    environment pointer in the PSP) and the real-mode vectors the client
;    set with 0201h, frees the DOS memory and the memory blocks the client
;    still holds, sends an EOI for each IRQ left in service (a handler that
;    faulted before its own), takes its INT 2Fh hook out unless resident,
;    and exits to DOS (after an exception report too);
;  - a CPU exception in the client goes to the handler it installed for it
;    (0203h), which may resume it; without one, or when that handler
;    chains to the default (0202h), and for an x87 error (IRQ 13, CR0.NE
;    being clear), it is reported in one line on standard error, in text
;    mode, and the program exits with HOST_FAULT_STATUS;
;  - INT 31h: functions 0000h 0001h 0003h 0006h-000Ah 0100h 0101h
;    0200h-0205h 0300h-0306h 0400h 0500h-0503h 0600h-0604h 0702h 0703h
;    0800h 0801h 0900h-0902h 0B00h-0B03h; anything else (0A00h too)
;    returns carry with error 8001h.
; IRQ vectors 08h-0Fh double as CPU exception vectors: the master PIC's
; in-service register tells an interrupt from an exception, as the slave's
; tells IRQ 8-15 from the client's INT 70h-77h.  The mode switch puts A20
; on (XMS, or the fast gate or the keyboard controller) and clears CR0.AM
; and CR0.NE; each switch between the modes runs with the NMI masked.
;
; The host keeps its tables and stacks in the private data block the client
; allocates (size from 1687h SI); its code and the few variables the
; real-mode side reads through CS are %included by the loader and share its
; segment.  Whoever assembles it (the loader, DPMIRES) includes the PC's
; facts and image.inc once, before this file, through pc_facts.inc; the
; pieces use their names and include nothing themselves.
;
; The pieces, in the order of the load module:
;   dpmi_host/data.asm         limits, LDT entry kinds, the GDT, the private
;                         block's layout, the variables in the code segment
;   dpmi_host/install.asm      the INT 2Fh hook that offers the host; the INT 23h
;                         and 24h handlers while a client runs
;   dpmi_host/mode_switch.asm  the client's entry up to protected mode; the
;                         host's trips down to real mode and back
;   dpmi_host/a20.asm          A20 on for the client and off again at the end
;   dpmi_host/interrupts.asm   the IDT's stubs, the handlers' frame, reflection
;                         to real mode, the return to the client
;   dpmi_host/exit.asm         the end of the client
;   dpmi_host/exceptions.asm   the report of a CPU exception or an x87 error
;   dpmi_host/int31.asm        the INT 31h dispatcher and its table
;   dpmi_host/ldt.asm          which LDT entries the client owns
;   dpmi_host/descriptors.asm  0000h 0001h 0003h 0006h-000Ah
;   dpmi_host/dos_memory.asm   0100h 0101h
;   dpmi_host/real_vectors.asm 0200h 0201h, and the end's restoring of those vectors
;   dpmi_host/pm_vectors.asm   0204h 0205h, the delivery to the client's handlers
;                         and their defaults
;   dpmi_host/exception_handlers.asm  0202h 0203h, the calls of the client's
;                         exception handlers and their return
;   dpmi_host/translation.asm  0300h-0302h
;   dpmi_host/version.asm      0400h
;   dpmi_host/pages.asm        0604h (0600h-0603h, 0702h and 0703h succeed in
;                         the dispatcher)
;   dpmi_host/memory.asm       0500h-0503h: blocks above 1 MB, from XMS or the
;                         host's own
;   dpmi_host/callbacks.asm    0303h 0304h: real-mode callbacks
;   dpmi_host/raw_switch.asm   0305h 0306h: state save and raw mode switches
;   dpmi_host/physical.asm     0800h 0801h
;   dpmi_host/virtual_interrupts.asm  0900h-0902h
;   dpmi_host/watchpoints.asm  0B00h-0B03h: DR0-DR3
;
; All of it is assembly, the bookkeeping (LDT entries, DOS and memory
; blocks) too.  The
; host runs in real mode and in 16-bit and 32-bit protected mode inside the
; loader's segment, with its code based at that segment and its data and
; stack at the private block.  C from the 32-bit toolchain wants code, data
; and stack on one base: it would need a second link into a segment of its
; own, that output placed in the stub with its addresses given to nasm, a
; shim for each INT 31h function and one for real-mode calls, and
; make_exe.cmake (installed too) building it for every program.  For a few
; scans of small tables that costs more than it clears up: besides the
; descriptors, 0200h-0205h are gates, stack frames and tables, 0500h-0503h
; XMS calls in real mode or, without XMS, a first fit over 64 entries.  C
; pays once the host keeps structures with algorithms of their own (page
; tables, a heap that splits and merges free lists).

        bits 16
        cpu 386

%include "dpmi_host/data.asm"
%include "dpmi_host/install.asm"
%include "dpmi_host/mode_switch.asm"
%include "dpmi_host/a20.asm"
%include "dpmi_host/interrupts.asm"
%include "dpmi_host/exit.asm"
%include "dpmi_host/exceptions.asm"
%include "dpmi_host/int31.asm"
%include "dpmi_host/ldt.asm"
%include "dpmi_host/descriptors.asm"
%include "dpmi_host/dos_memory.asm"
%include "dpmi_host/real_vectors.asm"
%include "dpmi_host/pm_vectors.asm"
%include "dpmi_host/exception_handlers.asm"
%include "dpmi_host/translation.asm"
%include "dpmi_host/version.asm"
%include "dpmi_host/pages.asm"
%include "dpmi_host/memory.asm"
%include "dpmi_host/callbacks.asm"
%include "dpmi_host/raw_switch.asm"
%include "dpmi_host/physical.asm"
%include "dpmi_host/virtual_interrupts.asm"
%include "dpmi_host/watchpoints.asm"
%include "dpmi_host/vcpi.asm"

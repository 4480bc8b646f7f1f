; Plays a known sequence on the PC speaker through PIT channel 2 (square
; wave, mode 3), each step a whole number of BIOS ticks from a tick's
; edge: 440 Hz, a rest, 1000 Hz, so that a recording of the machine shows
; both pitches and the timing.  Port 61h is left as it was found; the
; status is 0.  tests/qemu/run_checks.sh checks what QEMU recorded.
; QEMU records only while a sound device's voice is on, and the AdLib's
; stays on from its first write: the OPL's test register is cleared first
; (as a program finding the card does), so that the rests are recorded as
; the silence they are and the timing shows.
        cpu     386
        org     100h

%include "dos.inc"
%include "bios.inc"
%include "pit.inc"

SPEAKER_ON equ SYSTEM_CONTROL_TIMER2_GATE | SYSTEM_CONTROL_SPEAKER_DATA

        mov     ax, BDA_SEGMENT
        mov     es, ax
        in      al, PORT_SYSTEM_CONTROL_B
        mov     [port_b], al
        mov     dx, OPL_ADDRESS
        mov     al, OPL_TEST_REGISTER
        out     dx, al
        mov     cx, OPL_ADDRESS_DELAY_READS
        call    opl_delay
        inc     dx
        xor     al, al
        out     dx, al
        mov     cx, OPL_DATA_DELAY_READS
        call    opl_delay
        mov     si, steps
        sti
        call    wait_tick               ; start on an edge: whole ticks from here
.step:  lodsw                           ; the divisor, 0 for a rest
        mov     cx, ax
        lodsw                           ; the ticks it lasts, 0 at the end
        test    ax, ax
        jz      .done
        jcxz    .rest
        mov     al, PIT_CH2_LOHI_MODE3
        out     PIT_CONTROL, al
        mov     al, cl
        out     PIT_CHANNEL2, al
        mov     al, ch
        out     PIT_CHANNEL2, al
        in      al, PORT_SYSTEM_CONTROL_B
        or      al, SPEAKER_ON
        jmp     .play
.rest:  in      al, PORT_SYSTEM_CONTROL_B
        and     al, ~SPEAKER_ON & 0FFh
.play:  out     PORT_SYSTEM_CONTROL_B, al
        mov     cx, [si - 2]
.wait:  call    wait_tick
        loop    .wait
        jmp     .step
.done:  mov     al, [port_b]
        out     PORT_SYSTEM_CONTROL_B, al
        mov     ax, DOS_EXIT << 8
        int     INT_DOS

; Halts until the BIOS tick count moves.
wait_tick:
        push    ax
        mov     ax, [es:BDA_TICK_COUNT_OFFSET]
.halt:  hlt
        cmp     ax, [es:BDA_TICK_COUNT_OFFSET]
        je      .halt
        pop     ax
        ret

; Reads the OPL's status CX times: the 3.3 us an OPL2 needs after an
; address and the 23 us after data, on any ISA bus.
opl_delay:
        push    dx
        mov     dx, OPL_ADDRESS
.read:  in      al, dx
        loop    .read
        pop     dx
        ret

OPL_ADDRESS equ 388h                    ; the status port when read
OPL_TEST_REGISTER equ 01h
OPL_ADDRESS_DELAY_READS equ 6
OPL_DATA_DELAY_READS equ 35

; divisor, ticks: PIT_INPUT_HZ / 2712 = 439.96 Hz, 1193 gives 1000.15 Hz.
steps   dw      2712, 9
        dw      0, 4
        dw      1193, 9
        dw      0, 0

port_b  db      0

; INT 31h functions 0600h, 0601h and 0604h: locking and the page size.  The
; host does not page, so every region is always in memory: locking and
; unlocking succeed and change nothing.  0604h is a DPMI 1.0 function that
; DPMI 0.9 clients ask for too.

        bits 32

; 0600h and 0601h (BX:CX, SI:DI) are host_ok itself: nothing is paged,
; so every region is always locked.  Assembled with HOST_REFUSES_LOW_LOCKS
; (the test host DPMINOLK.COM), 0600h refuses a region that starts below
; 1 MB, as a host does that locks nothing under its own client area, so
; that the tests show our clients going on without that lock.
%ifdef HOST_REFUSES_LOW_LOCKS
host_lock_region:
        cmp word [ebp + F_EBX], HOST_EXTENDED_START >> 16
        jae host_ok
        mov ax, DPMI_ERR_NO_PHYSICAL_MEMORY
        jmp host_fail
%else
host_lock_region equ host_ok
%endif

; 0604h -> BX:CX.
host_page_size:
        mov word [ebp + F_EBX], DPMI_PAGE_BYTES >> 16
        mov word [ebp + F_ECX], DPMI_PAGE_BYTES & 0FFFFh
        jmp host_ok

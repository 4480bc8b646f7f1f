/* <dos.h> of the DOS builds: software interrupts with the register unions
 * the classic DOS compilers document, port I/O, delay and the PC speaker,
 * and in the real-mode build far addresses (libc/dos/).
 *
 * Interrupts go through the library's real-mode gateway (call_real_interrupt,
 * <platform/hw.h>): in the 32-bit build they are reflected to real mode by
 * the DPMI host (function 0300h), so every segment value in struct SREGS is
 * a real-mode segment, never a selector.  int86 leaves DS and ES at the
 * program's own data segment (dos16: DS; dos32: the image's real-mode
 * segment, as segread gives), and int86x and intdosx load them from the
 * SREGS and store back what the service left.  CS and SS are not loaded.
 * The register unions carry AX, BX, CX, DX, SI and DI in and out, and the
 * carry (x.cflag, nonzero when set) and FLAGS word out; BP is not passed.
 * The 32-bit fields (d.eax ...) hold the 16-bit registers zero-extended:
 * the gateway passes 16 bits of each. */
#ifndef _LIBC_DOS_H
#define _LIBC_DOS_H

#include <stdint.h>

#include "_libc_nothrow.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Each register in a 32-bit slot: x.ax is the low half of d.eax, h.al and
 * h.ah its two low bytes.  w is x under DJGPP's name. */
struct DWORDREGS {
    uint32_t eax, ebx, ecx, edx, esi, edi, cflag, eflags;
};
struct WORDREGS {
    uint16_t ax, _ax_high, bx, _bx_high, cx, _cx_high, dx, _dx_high;
    uint16_t si, _si_high, di, _di_high, cflag, _cflag_high, flags, _flags_high;
};
struct BYTEREGS {
    uint8_t al, ah, _ax_high[2], bl, bh, _bx_high[2], cl, ch, _cx_high[2], dl, dh, _dx_high[2];
};
union REGS {
    struct DWORDREGS d;
    struct WORDREGS x;
    struct WORDREGS w;
    struct BYTEREGS h;
};

struct SREGS {
    uint16_t es, cs, ss, ds;
};

/* Software interrupt `number` with the registers of *in; the registers it
 * left go to *out (which may be in).  Returns out->x.ax. */
int int86(int number, const union REGS *in, union REGS *out) _LIBC_NOTHROW;
int int86x(int number, const union REGS *in, union REGS *out, struct SREGS *segments) _LIBC_NOTHROW;
/* INT 21h. */
int intdos(const union REGS *in, union REGS *out) _LIBC_NOTHROW;
int intdosx(const union REGS *in, union REGS *out, struct SREGS *segments) _LIBC_NOTHROW;
/* The segment registers as real mode sees the program: CS = DS = ES = SS,
 * the .COM's segment (dos16), or the image's real-mode segment (dos32: a
 * static object at pointer p below 64 KB is at that segment:p). */
void segread(struct SREGS *segments) _LIBC_NOTHROW;

/* One IN or OUT instruction each, of a byte or a 16-bit word. */
int inp(unsigned port) _LIBC_NOTHROW;
int outp(unsigned port, int value) _LIBC_NOTHROW; /* returns value */
unsigned inpw(unsigned port) _LIBC_NOTHROW;
unsigned outpw(unsigned port, unsigned value) _LIBC_NOTHROW; /* returns value */
unsigned char inportb(unsigned port) _LIBC_NOTHROW;
void outportb(unsigned port, unsigned char value) _LIBC_NOTHROW;

/* Waits `milliseconds` (the BIOS's wait, INT 15h 86h, or the BIOS tick
 * count where the BIOS has none). */
void delay(unsigned milliseconds) _LIBC_NOTHROW;
/* The PC speaker: a square wave of `hertz` (PIT channel 2, 19 Hz and up;
 * 0 is silence), and silence. */
void sound(unsigned hertz) _LIBC_NOTHROW;
void nosound(void) _LIBC_NOTHROW;

#if PLATFORM_16BIT
/* Far addresses: gcc -m16 has no far pointers, so a far address is the
 * library's own (<platform/hw.h>, <dos16/far_memory.h>): a 32-bit number,
 * the segment in the high half and the offset in the low half, reached with
 * peek8 ... poke32 and the window accesses, not by dereferencing. */
#define MK_FP(segment, offset) ((uint32_t)(uint16_t)(segment) << 16 | (uint16_t)(offset))
#define FP_SEG(far_address) ((uint16_t)((uint32_t)(far_address) >> 16))
#define FP_OFF(far_address) ((uint16_t)(far_address))
#endif

#ifdef __cplusplus
}
#endif

#endif

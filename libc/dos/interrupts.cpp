// int86, int86x, intdos, intdosx and segread (<dos.h>) over the library's
// gateway: the union's registers copied into the binding's register block
// and back.  The real-mode build's block has no segment registers, so
// int86x goes through the gateway's entry that loads ES and DS; the DPMI
// build's (0300h's structure) holds them, with the program's data segment
// as DS and ES when no SREGS is given.
#include <dos.h>
#include <platform/hw.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>

#include "os_calls.h"
#if PLATFORM_16BIT
#include <dos16/real_interrupt.h>
#endif

namespace {

void registers_in(const REGS &in, interrupt_regs &regs)
{
    regs.ax = in.x.ax;
    regs.bx = in.x.bx;
    regs.cx = in.x.cx;
    regs.dx = in.x.dx;
    regs.si = in.x.si;
    regs.di = in.x.di;
}

// Every field, the 32-bit ones zero-extended: out may be in.
int registers_out(const interrupt_regs &regs, REGS &out)
{
    out = REGS{};
    out.x.ax = regs.ax;
    out.x.bx = regs.bx;
    out.x.cx = regs.cx;
    out.x.dx = regs.dx;
    out.x.si = regs.si;
    out.x.di = regs.di;
    out.x.flags = regs.flags;
    out.x.cflag = (regs.flags & FLAG_CARRY) != 0;
    return out.x.ax;
}

// The interrupt with DS and ES from *segments, where the service's go back.
int interrupt(int number, const REGS *in, REGS *out, SREGS *segments)
{
    interrupt_regs regs = {};
    registers_in(*in, regs);
#if PLATFORM_16BIT
    interrupt_segments block = {segments->es, segments->ds};
    call_real_interrupt_segments(uint16_t(uint8_t(number)), &regs, &block);
    segments->es = block.es;
    segments->ds = block.ds;
#else
    regs.es = segments->es;
    regs.ds = segments->ds;
    if (call_real_interrupt(uint8_t(number), &regs) != 0)
        regs.flags = FLAG_CARRY;  // refused by the host: as a failed call
    segments->es = regs.es;
    segments->ds = regs.ds;
#endif
    return registers_out(regs, *out);
}

}  // namespace

extern "C" {

void segread(SREGS *segments) _LIBC_NOTHROW
{
    const uint16_t segment = dos_data_segment();
    *segments = SREGS{segment, segment, segment, segment};
}

int int86(int number, const REGS *in, REGS *out) _LIBC_NOTHROW
{
    SREGS own;
    segread(&own);
    return interrupt(number, in, out, &own);
}

int int86x(int number, const REGS *in, REGS *out, SREGS *segments) _LIBC_NOTHROW
{
    return interrupt(number, in, out, segments);
}

int intdos(const REGS *in, REGS *out) _LIBC_NOTHROW { return int86(INT_DOS, in, out); }

int intdosx(const REGS *in, REGS *out, SREGS *segments) _LIBC_NOTHROW
{
    return int86x(INT_DOS, in, out, segments);
}
}

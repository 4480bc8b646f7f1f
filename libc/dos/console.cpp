// kbhit, getch, getche, putch and cputs (<conio.h>): keys from the BIOS
// (INT 16h 01h, 00h), characters to DOS (INT 21h 02h).  A key without a
// character gives 0 first and its scan code at the next getch, which is
// kept here meanwhile.
#include <conio.h>
#include <platform/hw.h>
#include <platform/pc/bios.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>

namespace {

int pending_scan_code = -1;

interrupt_regs keyboard(uint8_t function)
{
    interrupt_regs regs = {};
    regs.ax = uint16_t(function << 8);
    call_real_interrupt(INT_KEYBOARD, &regs);
    return regs;
}

}  // namespace

extern "C" {

int kbhit(void) _LIBC_NOTHROW
{
    return pending_scan_code >= 0 || (keyboard(KEYBOARD_PEEK).flags & FLAG_ZERO) == 0;
}

int getch(void) _LIBC_NOTHROW
{
    if (pending_scan_code >= 0) {
        const int scan_code = pending_scan_code;
        pending_scan_code = -1;
        return scan_code;
    }
    const uint16_t key = keyboard(KEYBOARD_READ).ax;
    const uint8_t character = uint8_t(key);
    if (character == 0)
        pending_scan_code = key >> 8;
    return character;
}

int getche(void) _LIBC_NOTHROW
{
    const int c = getch();
    if (c != 0)
        putch(c);
    return c;
}

int putch(int c) _LIBC_NOTHROW
{
    interrupt_regs regs = {};
    regs.ax = DOS_PUT_CHAR << 8;
    regs.dx = uint8_t(c);
    call_real_interrupt(INT_DOS, &regs);
    return uint8_t(c);
}

int cputs(const char *s) _LIBC_NOTHROW
{
    int last = 0;
    for (; *s != 0; s++)
        last = putch(*s);
    return last;
}
}

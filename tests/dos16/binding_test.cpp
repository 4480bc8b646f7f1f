// BINDTEST.COM: the real-mode binding checked on the machine itself (DOSBox):
// window accesses through far addresses, the ports, and the interrupt
// gateway's registers, carry and flags.  Prints "ok - NAME" or
// "not ok - NAME" for each check (../dos/check.h) and exits with the number
// that failed.

#include <gfx/gfx.h>
#include <platform/pc.h>
#include <stdlib.h>

#include <stdint.h>

#include "../dos/check.h"

namespace {

constexpr uint32_t far(uint16_t segment, uint16_t offset) { return (uint32_t(segment) << 16) | offset; }

constexpr uint16_t text_segment = uint16_t(LINEAR_TEXT_SEGMENT >> PARAGRAPH_SHIFT);
constexpr uint16_t paragraph_bytes = 1 << PARAGRAPH_SHIFT;
constexpr uint16_t hidden_text_page = TEXT_PAGE_BYTES;  // text page 1, not on screen in mode 03h

// Filled by a string instruction, which stores through ES.
uint8_t block[64];
constexpr uint8_t fill_value = 0x77;

__attribute__((noinline)) void fill_block() { __builtin_memset(block, fill_value, sizeof block); }

__attribute__((noinline)) bool block_filled()
{
    for (uint16_t i = 0; i < sizeof block; i++)
        if (block[i] != fill_value)
            return false;
    return true;
}

interrupt_regs dos_call(uint8_t function, uint8_t al = 0)
{
    interrupt_regs regs = {};
    regs.ax = uint16_t((function << 8) | al);
    call_real_interrupt(INT_DOS, &regs);
    return regs;
}

void window_checks()
{
    check(peek8(far(BDA_SEGMENT, BDA_VIDEO_MODE_OFFSET)) == VIDEO_MODE_TEXT,
          "window: the BIOS data area says mode 03h");

    const uint32_t at = far(text_segment, hidden_text_page);
    poke8(at, 0xA5);
    const bool byte_ok = peek8(at) == 0xA5;
    poke16(at, 0x1234);
    const bool word_ok = peek16(at) == 0x1234 && peek8(at) == 0x34 && peek8(at + 1) == 0x12;
    poke32(at, 0x11223344);
    const bool dword_ok = peek32(at) == 0x11223344 && peek8(at) == 0x44 && peek8(at + 3) == 0x11;
    check(byte_ok && word_ok && dword_ok, "window: 8-, 16- and 32-bit accesses, little-endian");

    // The same byte through another segment: the segment comes from the
    // high half of the far address, the offset from the low half.
    const uint32_t alias = far(text_segment + 1, hidden_text_page - paragraph_bytes);
    poke8(alias, 0x5A);
    check(peek8(at) == 0x5A, "window: segment:offset aliases reach the same byte");
}

void port_checks()
{
    const palette_entry colour = {1, 22, 63};
    const uint8_t index = 5;
    palette[index] = colour;
    set_palette_entry(index);
    palette[index] = palette_entry{0, 0, 0};
    get_palette_entry(index);
    check(palette[index].red == colour.red && palette[index].green == colour.green &&
              palette[index].blue == colour.blue,
          "ports: a DAC entry reads back as written");
}

void gateway_checks()
{
    // A vector other than the ones the library uses, known only here.
    volatile uint8_t vector = INT_MEMORY_SIZE;
    interrupt_regs regs = {};
    const uint16_t kb = call_real_interrupt(vector, &regs);
    check(kb == regs.ax && kb == peek16(far(BDA_SEGMENT, BDA_MEMORY_SIZE_OFFSET)) && kb != 0,
          "gateway: the vector is taken at run time, AX returned");

    // Failure first, then success, so that a carry left over cannot pass.
    static const char missing[] = "NOSUCH.XYZ";
    regs = {};
    regs.ax = uint16_t(DOS_OPEN << 8);
    regs.dx = uint16_t(reinterpret_cast<uintptr_t>(missing));
    call_real_interrupt(INT_DOS, &regs);
    check(regs.carry == 1 && (regs.flags & FLAG_CARRY) && regs.ax == DOS_ERR_FILE_NOT_FOUND,
          "gateway: carry and error code of a failed call");

    regs = {};
    regs.ax = uint16_t(DOS_WRITE << 8);
    regs.bx = DOS_STDOUT;  // zero bytes: succeeds, writes nothing
    call_real_interrupt(INT_DOS, &regs);
    check(regs.carry == 0 && !(regs.flags & FLAG_CARRY) && (regs.flags & FLAG_RESERVED_1) &&
              (regs.flags & FLAG_INTERRUPT),
          "gateway: carry clear and the flags word after a successful call");

    regs = {};
    regs.ax = uint16_t(DOS_GET_DRIVE << 8);
    regs.bx = 0x1111;
    regs.cx = 0x2222;
    regs.dx = 0x3333;
    regs.si = 0x4444;
    regs.di = 0x5555;
    call_real_interrupt(INT_DOS, &regs);
    check(regs.bx == 0x1111 && regs.cx == 0x2222 && regs.dx == 0x3333 && regs.si == 0x4444 &&
              regs.di == 0x5555 && (regs.ax >> 8) == DOS_GET_DRIVE,
          "gateway: BX CX DX SI DI go in and come back");

    // Results in CX and DX: the date, over values that cannot be one.
    regs = {};
    regs.ax = uint16_t(DOS_GET_DATE << 8);
    regs.cx = 0xFFFF;
    regs.dx = 0xFFFF;
    call_real_interrupt(INT_DOS, &regs);
    const uint8_t month = uint8_t(regs.dx >> 8), day = uint8_t(regs.dx);
    check(regs.cx >= DOS_FIRST_YEAR && regs.cx <= DOS_LAST_YEAR && month >= 1 && month <= 12 && day >= 1 &&
              day <= 31,
          "gateway: results come back in CX and DX");

    // INT 21h 35h returns a segment in ES; the compiled code's string
    // instructions (the clear below) need ES = DS again afterwards.
    regs = dos_call(DOS_GET_VECTOR, INT_DOS);
    const bool handler_ok = regs.bx == peek16(far(0, INT_DOS * IVT_ENTRY_BYTES));
    fill_block();
    check(handler_ok && block_filled(), "gateway: ES is restored after a service that changes it");
}

}  // namespace

int main()
{
    window_checks();
    port_checks();
    gateway_checks();
    return checks_done();
}

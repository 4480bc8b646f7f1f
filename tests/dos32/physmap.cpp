// PHYSMAP.EXE: DPMI 0800h maps a device's memory where a client can use
// it, paging host or not.  Bochs's and QEMU's display adapters have a
// linear frame buffer (the Bochs VBE interface, ports 1CEh/1CFh): with
// 320 x 200 x 8 set there, the 64 KB window at A0000h shows the frame
// buffer's first 64 KB, so a pattern written through the window reads back
// through 0800h's mapping.  The frame buffer is where the adapter's PCI BAR
// 0 says (QEMU: device 00:02.0), else at E0000000h (Bochs's ISA adapter).
// Under VCPI our host pages (docs/dos-builds.md), and the mapping takes
// page tables of its own.
#include <platform/hw.h>
#include <platform/pc/dpmi.h>
#include <stdint.h>
#include <stdio.h>

#include "../dos/check.h"
#include "dpmi_calls.h"

namespace {

constexpr uint16_t vbe_index = 0x1CE, vbe_data = 0x1CF;
constexpr uint16_t vbe_id = 0, vbe_xres = 1, vbe_yres = 2, vbe_bpp = 3, vbe_enable = 4;
constexpr uint16_t vbe_enabled = 0x01, vbe_lfb = 0x40;
constexpr uint32_t isa_frame_buffer = 0xE0000000, vga = 0xA0000;
constexpr uint32_t patterns[] = {0x12345678, 0x9ABCDEF0, 0x0F1E2D3C};

void vbe_write(uint16_t index, uint16_t value)
{
    asm volatile("outw %0, %1" : : "a"(index), "Nd"(vbe_index));
    asm volatile("outw %0, %1" : : "a"(value), "Nd"(vbe_data));
}
uint16_t vbe_read(uint16_t index)
{
    uint16_t value;
    asm volatile("outw %0, %1" : : "a"(index), "Nd"(vbe_index));
    asm volatile("inw %1, %0" : "=a"(value) : "Nd"(vbe_data));
    return value;
}

// BAR 0 of PCI device 00:02.0 when it is a display adapter, else Bochs's.
uint32_t frame_buffer_address()
{
    uint32_t value;
    auto config = [&](uint32_t reg) {
        asm volatile("outl %0, %1" : : "a"(0x80001000u | reg), "Nd"(uint16_t(0xCF8)));
        asm volatile("inl %1, %0" : "=a"(value) : "Nd"(uint16_t(0xCFC)));
        return value;
    };
    if (config(0x08) >> 24 != 0x03)  // class: display
        return isa_frame_buffer;
    return config(0x10) & ~0xFu;
}

// 0800h: the linear address of BYTES at physical ADDRESS, or 0 when refused.
uint32_t map_physical(uint32_t address, uint32_t bytes)
{
    call_regs r = {};
    r.eax = DPMI_MAP_PHYSICAL;
    r.ebx = address >> 16;
    r.ecx = address & 0xFFFF;
    r.esi = bytes >> 16;
    r.edi = bytes & 0xFFFF;
    r.es = read_ds();
    r.gs = read_gs();
    dpmi_int31(&r);
    return (r.flags & 1) ? 0 : (r.ebx & 0xFFFF) << 16 | (r.ecx & 0xFFFF);
}

}  // namespace

int main()
{
    const uint16_t id = vbe_read(vbe_id);
    const uint32_t physical = frame_buffer_address();
    vbe_write(vbe_enable, 0);
    vbe_write(vbe_xres, 320);
    vbe_write(vbe_yres, 200);
    vbe_write(vbe_bpp, 8);
    vbe_write(vbe_enable, vbe_enabled | vbe_lfb);
    for (uint32_t i = 0; i < 3; i++)
        poke32(vga + i * 4, patterns[i]);
    const uint32_t lfb = map_physical(physical, 0x10000);
    uint32_t seen[3] = {};
    if (lfb != 0)
        for (uint32_t i = 0; i < 3; i++)
            seen[i] = peek32(lfb + i * 4);
    vbe_write(vbe_enable, 0);
    interrupt_regs r = {};
    r.ax = 0x0003;
    call_real_interrupt(0x10, &r);
    printf("# VBE %04X, frame buffer %08lX at %08lX, reads %08lX %08lX %08lX\n", id, (unsigned long)physical,
           (unsigned long)lfb, (unsigned long)seen[0], (unsigned long)seen[1], (unsigned long)seen[2]);
    check(lfb != 0 && seen[0] == patterns[0] && seen[1] == patterns[1] && seen[2] == patterns[2],
          "0800h: the frame buffer mapped shows what the window at A0000h holds");
    return checks_done();
}

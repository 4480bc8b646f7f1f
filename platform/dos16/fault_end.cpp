// dos16::fault_end (fault_end.h).  A fault inside the keyboard's handler
// comes before its end of interrupt: the master PIC is told the end of
// whatever it still has in service, or IRQ 1 (and every line below it in
// priority) would stay blocked for the programs after this one.
#include "fault_end.h"

#include <fault_trace.h>

#include <os_calls.h>

#include <platform/hw.h>
#include <platform/pc/bios.h>
#include <platform/pc/dos.h>
#include <platform/pc/pic.h>

extern "C" {
// From the name object each DOS link adds (platform/dos/program_name.asm).
extern const char program_name[];
extern const char program_name_length[];
}

namespace {

constexpr uint32_t video_mode_byte = uint32_t(BDA_SEGMENT) << 16 | BDA_VIDEO_MODE_OFFSET;

uint8_t master_in_service()
{
    port_out8(PIC1_COMMAND, PIC_READ_ISR);
    return port_in8(PIC1_COMMAND);
}

}  // namespace

void dos16::fault_end(const char *words, uint16_t length, uint32_t place, uint32_t frame, uint32_t stack)
{
    for (int line = 0; line < PIC_LINES && master_in_service() != 0; line++)
        port_out8(PIC1_COMMAND, PIC_EOI);
    const uint8_t mode = peek8(video_mode_byte);
    if (mode > VIDEO_MODE_TEXT && mode != VIDEO_MODE_MONO) {
        interrupt_regs regs = {};
        regs.ax = VIDEO_SET_MODE << 8 | VIDEO_MODE_TEXT;
        call_real_interrupt(INT_VIDEO_BIOS, &regs);
    }
    dos_write(DOS_STDERR, program_name, uint16_t(reinterpret_cast<uintptr_t>(program_name_length)));
    dos_write(DOS_STDERR, words, length);
    if (dos_fault_trace)
        dos_fault_trace(place, frame, stack);
    dos_exit(fault_status);
}

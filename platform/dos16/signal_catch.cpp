// dos_catch_signal in real mode (machine_signals.h): INT 00h and INT 23h
// pointed at signal_vectors.asm in the interrupt vector table, with
// interrupts off, as keyboard_irq.cpp does; dos_exit puts back each that is
// still ours.  A divide error whose SIGFPE handler returns, or with none,
// ends the program with the one line of the DPMI host's report:
//   PROG: CPU exception 00h (divide error) at 1234:0042
// in text mode, on standard error, with status 255.
#include "vector_table.h"
#include <machine_signals.h>
#include <os_calls.h>

#include <platform/hw.h>
#include <platform/pc/bios.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>
#include <signal.h>

using dos16::code_segment;
using dos16::entry;
using dos16::vector_address;

namespace {

// The library's delivery, from the first dos_catch_signal.
signal_delivery delivery;

}  // namespace

extern "C" {
void dos16_divide_error_entry();
void dos16_ctrl_c_entry();
extern uint32_t dos16_old_divide_error;
extern uint32_t dos16_old_ctrl_c;
extern const char program_name[];
extern const char program_name_length[];
}

namespace {

constexpr uint8_t INT_DIVIDE_ERROR = 0x00;
constexpr uint8_t fault_status = 0xFF;  // the DPMI host's after an exception
constexpr uint32_t video_mode_byte = uint32_t(BDA_SEGMENT) << 16 | BDA_VIDEO_MODE_OFFSET;

void hook(uint8_t vector, void (*function)(), uint32_t &old)
{
    __asm__ volatile("cli" : : : "memory");
    old = peek32(vector_address(vector));
    poke32(vector_address(vector), entry(function));
    __asm__ volatile("sti" : : : "memory");
}

void unhook(uint8_t vector, void (*function)(), uint32_t old)
{
    if (old != 0 && peek32(vector_address(vector)) == entry(function))
        poke32(vector_address(vector), old);
}

void put_hex(char *at, uint16_t value)
{
    for (int i = 3; i >= 0; i--, value >>= 4)
        at[i] = "0123456789ABCDEF"[value & 0xF];
}

}  // namespace

extern "C" {

int dos_catch_signal(int sig, signal_delivery deliver)
{
    delivery = deliver;
    if (sig == SIGFPE)
        hook(INT_DIVIDE_ERROR, dos16_divide_error_entry, dos16_old_divide_error);
    else if (sig == SIGINT)
        hook(INT_DOS_CTRL_C, dos16_ctrl_c_entry, dos16_old_ctrl_c);
    return 0;
}

void dos16_signal_vectors_restore(void)
{
    __asm__ volatile("cli" : : : "memory");
    unhook(INT_DIVIDE_ERROR, dos16_divide_error_entry, dos16_old_divide_error);
    unhook(INT_DOS_CTRL_C, dos16_ctrl_c_entry, dos16_old_ctrl_c);
    __asm__ volatile("sti" : : : "memory");
}

__attribute__((noreturn)) void dos16_divide_error(uint32_t ip)
{
    delivery(SIGFPE);
    // The default, or the handler returned: the report.
    const uint8_t mode = peek8(video_mode_byte);
    if (mode > VIDEO_MODE_TEXT && mode != VIDEO_MODE_MONO) {
        interrupt_regs regs = {};
        regs.ax = VIDEO_SET_MODE << 8 | VIDEO_MODE_TEXT;
        call_real_interrupt(INT_VIDEO_BIOS, &regs);
    }
    static char line[] = ": CPU exception 00h (divide error) at 0000:0000\r\n";
    put_hex(line + 38, code_segment());
    put_hex(line + 43, uint16_t(ip));
    dos_write(DOS_STDERR, program_name, uint16_t(reinterpret_cast<uintptr_t>(program_name_length)));
    dos_write(DOS_STDERR, line, sizeof line - 1);
    dos_exit(fault_status);
}

// 0: go on; 1: DOS's default (the program ends), every vector of the
// program's put back first, since DOS restores only INT 22h-24h.
int dos16_ctrl_c(void)
{
    if (delivery(SIGINT) != SIGNAL_DEFAULT)
        return 0;
    dos16_signal_vectors_restore();
    return 1;
}
}

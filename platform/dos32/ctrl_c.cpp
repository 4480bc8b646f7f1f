// Ctrl-C and Ctrl-Break as SIGINT in a DPMI client.  DOS calls INT 23h in
// real mode, from within a DOS call, when it sees one; while a client runs
// the host points INT 23h at an IRET of its own.  dos32_catch_ctrl_c puts
// there instead (0201h, which the host undoes at the client's end) seven
// bytes of real-mode code in a paragraph of DOS memory (0100h, which the
// host frees then) that set the paragraph's first byte and IRET, so DOS
// carries on with its call.  The handler itself runs later, in protected
// mode, on the program's own stack: this call_real_interrupt, which takes
// the place of hw.cpp's in a program that links this, looks at the byte
// after every real-mode call, and every DOS call of the library goes
// through it.  The handler may return (the call's result goes back to its
// caller), exit or longjmp out; with the default action the program ends
// as DOS ends it on Ctrl-C, with errorlevel 0, through the host.
#include "ctrl_c.h"

#include "dos_block.h"
#include "int31.h"
#include "real_gateway.h"

#include <os_calls.h>
#include <platform/hw.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>
#include <signal.h>

namespace {

constexpr uint8_t flag_offset = 0;   // in the paragraph: the byte the handler sets
constexpr uint16_t code_offset = 1;  // and the handler after it
constexpr uint8_t ctrl_c_code[] = {
    0x2E, 0xC6, 0x06, flag_offset, 0x00, 0x01,  // mov byte [cs:flag_offset], 1
    0xCF,                                       // iret: DOS goes on with its call
};
static_assert(code_offset + sizeof ctrl_c_code <= 1u << PARAGRAPH_SHIFT, "one paragraph");

constexpr uint8_t dos_abort_status = 0;  // DOS's errorlevel after a Ctrl-C abort

signal_delivery delivery;
uint32_t flag_address;  // linear; 0 until INT 23h is ours

// Whether DOS called INT 23h since the last look; the flag cleared.  Only
// real-mode calls set it, and none is under way here.
bool ctrl_c_seen()
{
    select_window();
    if (peek8(flag_address) == 0)
        return false;
    poke8(flag_address, 0);
    return true;
}

}  // namespace

extern "C" {

int dos32_catch_ctrl_c(signal_delivery deliver)
{
    delivery = deliver;
    if (flag_address != 0)
        return 0;
    dos_block block;
    if (!allocate_dos_block(1, 1, block))
        return -1;
    const uint32_t paragraph = uint32_t(block.segment) << PARAGRAPH_SHIFT;
    select_window();
    poke8(paragraph + flag_offset, 0);
    for (uint32_t i = 0; i < sizeof ctrl_c_code; i++)
        poke8(paragraph + code_offset + i, ctrl_c_code[i]);
    int31_regs r = {DPMI_SET_REAL_VECTOR, INT_DOS_CTRL_C, block.segment, code_offset, 0, 0};
    if (!int31(r)) {
        r = {DPMI_DOS_FREE, 0, 0, block.selector, 0, 0};
        int31(r);
        return -1;
    }
    flag_address = paragraph + flag_offset;
    return 0;
}

int call_real_interrupt(uint32_t vector, interrupt_regs *regs)
{
    const int result = simulate_real_interrupt(vector, regs);
    if (flag_address != 0 && ctrl_c_seen() && delivery(SIGINT) == SIGNAL_DEFAULT)
        dos_exit(dos_abort_status);
    return result;
}
}

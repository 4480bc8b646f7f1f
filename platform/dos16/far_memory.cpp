// far_alloc, far_free and far_largest_free (dos16/far_memory.h): DOS memory
// blocks through INT 21h 48h and 49h.  The program's own block is cut down
// to its 64 KB segment first, once (4Ah; system() does the same before it
// runs a command): then far memory costs nothing to a program that never
// asks for it, and the start-up stays as it was.
#include <dos16/far_memory.h>

#include "int21_regs.h"
#include "own_block.h"

#include <platform/hw.h>
#include <platform/pc/dos.h>

namespace {

constexpr uint32_t largest_request_bytes = uint32_t(DOS_ALL_MEMORY) << PARAGRAPH_SHIFT;

bool own_block_shrunk;

}  // namespace

// INT 21h 4Ah on the program's block (the PSP's segment, which is CS = ES
// in a .COM): its segment only, or less when DOS gave less.
void shrink_own_block()
{
    if (own_block_shrunk)
        return;
    own_block_shrunk = true;
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_GET_PSP);
    call_real_interrupt(INT_DOS, &regs);
    const uint16_t psp = regs.bx;
    const uint16_t block_end = peek16((uint32_t(psp) << 16) | PSP_MEMORY_END);
    const uint16_t paragraphs = uint16_t(block_end - psp);
    if (paragraphs <= SEGMENT_PARAGRAPHS)
        return;
    regs = {};
    regs.ax = dos_function(DOS_RESIZE);
    regs.bx = SEGMENT_PARAGRAPHS;
    call_real_interrupt(INT_DOS, &regs);
}

extern "C" {

uint32_t far_alloc(uint32_t bytes)
{
    shrink_own_block();
    if (bytes == 0 || bytes > largest_request_bytes)
        return 0;
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_ALLOCATE);
    regs.bx = uint16_t((bytes + (1u << PARAGRAPH_SHIFT) - 1) >> PARAGRAPH_SHIFT);
    call_real_interrupt(INT_DOS, &regs);
    return regs.carry ? 0 : uint32_t(regs.ax) << 16;
}

// ES carries the block, and the gateway's register block has no ES: the
// call is made here, ES saved around it.
void far_free(uint32_t far_address)
{
    if (far_address == 0)
        return;
    uint16_t ax = dos_function(DOS_FREE);
    __asm__ volatile("pushw %%es\n\t"
                     "movw %w[segment], %%es\n\t"
                     "int %[dos]\n\t"
                     "popw %%es"
                     : "+a"(ax)
                     : [segment] "r"(uint16_t(far_address >> 16)), [dos] "i"(INT_DOS)
                     : "memory", "cc");
}

uint32_t far_largest_free(void)
{
    shrink_own_block();
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_ALLOCATE);
    regs.bx = DOS_ALL_MEMORY;
    call_real_interrupt(INT_DOS, &regs);
    if (!regs.carry) {  // all of it was free after all: give it back
        far_free(uint32_t(regs.ax) << 16);
        return largest_request_bytes;
    }
    return uint32_t(regs.bx) << PARAGRAPH_SHIFT;
}
}

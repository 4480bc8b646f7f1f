// dos_environment_byte and dos_psp_byte in real mode: a .COM's PSP is the
// start of its own segment (DS), whose word 2Ch is the environment's segment; the memory
// control block in the paragraph before it gives the block's size.
#include "os_calls.h"

#include <platform/hw.h>
#include <platform/pc/dos.h>

namespace {

uint32_t far_address(uint16_t segment, uint16_t offset) { return (uint32_t(segment) << 16) | offset; }

}  // namespace

extern "C" {

uint8_t dos_environment_byte(uint16_t offset)
{
    uint16_t psp;
    __asm__("movw %%ds, %0" : "=r"(psp));
    const uint16_t segment = peek16(far_address(psp, PSP_ENVIRONMENT));
    if (segment == 0)
        return 0;
    const uint16_t paragraphs = peek16(far_address(uint16_t(segment - 1), MCB_PARAGRAPHS));
    if (uint32_t(offset) >= uint32_t(paragraphs) << PARAGRAPH_SHIFT)
        return 0;
    return peek8(far_address(segment, offset));
}
}

extern "C" uint8_t dos_psp_byte(uint16_t offset)
{
    uint16_t psp;
    __asm__("movw %%ds, %0" : "=r"(psp));
    return peek8(far_address(psp, offset));
}

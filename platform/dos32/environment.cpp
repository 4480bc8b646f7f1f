// dos_environment_byte and dos_psp_byte in a DPMI client: the PSP (through
// the selector the loader gives) has at 2Ch a selector of the environment while the client runs (the DPMI
// host converts it at the switch to protected mode), whose limit bounds the block.  Both are read through GS,
// which compiled code leaves alone.
#include "os_calls.h"

#include <platform/pc/dos.h>

#include "startup.h"

namespace {

// The word at selector:offset.
uint16_t far_word(uint16_t selector, uint32_t offset)
{
    uint16_t value;
    __asm__ volatile("pushl %%gs\n\t"
                     "movw %w1, %%gs\n\t"
                     "movw %%gs:(%2), %w0\n\t"
                     "popl %%gs"
                     : "=r"(value)
                     : "r"(selector), "r"(offset)
                     : "memory");
    return value;
}

uint8_t far_byte(uint16_t selector, uint32_t offset)
{
    uint8_t value;
    __asm__ volatile("pushl %%gs\n\t"
                     "movw %w1, %%gs\n\t"
                     "movb %%gs:(%2), %b0\n\t"
                     "popl %%gs"
                     : "=q"(value)
                     : "r"(selector), "r"(offset)
                     : "memory");
    return value;
}

// LSL: the selector's limit, or false when the selector is not one the
// program may use (zero, say).
bool segment_limit(uint16_t selector, uint32_t *limit)
{
    uint8_t valid;
    __asm__("lsll %k2, %0\n\t"
            "setz %1"
            : "=r"(*limit), "=q"(valid)
            : "r"(uint32_t(selector))
            : "cc");
    return valid != 0;
}

}  // namespace

extern "C" {

uint8_t dos_environment_byte(uint16_t offset)
{
    const uint16_t selector = far_word(dos32_psp_selector, PSP_ENVIRONMENT);
    uint32_t limit;
    if (selector == 0 || !segment_limit(selector, &limit) || offset > limit)
        return 0;
    return far_byte(selector, offset);
}
}

extern "C" uint8_t dos_psp_byte(uint16_t offset) { return far_byte(dos32_psp_selector, offset); }

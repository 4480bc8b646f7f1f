// The real-mode interrupt vector table as the binding's handlers hook it:
// an entry's far address, and a handler of the binding's code as the far
// address a vector holds (peek32 and poke32 of <platform/hw.h>).
#ifndef PLATFORM_DOS16_VECTOR_TABLE_H
#define PLATFORM_DOS16_VECTOR_TABLE_H

#include <platform/pc/cpu.h>

#include <stdint.h>

namespace dos16 {

// Vector n's entry, as a far address 0000:(n * 4).
constexpr uint32_t vector_address(uint8_t vector) { return uint32_t(vector) * IVT_ENTRY_BYTES; }

inline uint16_t code_segment()
{
    uint16_t cs;
    __asm__("movw %%cs, %0" : "=r"(cs));
    return cs;
}

// A function of the program's code as CS:offset.
inline uint32_t entry(void (*function)())
{
    return uint32_t(code_segment()) << 16 | uint16_t(uintptr_t(function));
}

}  // namespace dos16

#endif

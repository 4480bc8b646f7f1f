// One INT 31h call from C: the registers in, the registers out and whether
// the host refused (carry).
#ifndef PLATFORM_DOS32_INT31_H
#define PLATFORM_DOS32_INT31_H

#include <platform/pc/dpmi.h>

#include <stdint.h>

struct int31_regs {
    uint32_t eax, ebx, ecx, edx, esi, edi;
};

// False when the host refused the call; `r` then holds its error in AX.
inline bool int31(int31_regs &r)
{
    uint8_t refused;
    __asm__ volatile("int %[dpmi]\n\t"
                     "setc %[refused]"
                     : "+a"(r.eax), "+b"(r.ebx), "+c"(r.ecx), "+d"(r.edx), "+S"(r.esi),
                       "+D"(r.edi), [refused] "=qm"(refused)
                     : [dpmi] "i"(INT_DPMI)
                     : "memory", "cc");
    return !refused;
}

#endif

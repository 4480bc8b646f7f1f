// DPMI 0100h as the heap and the transfer buffer ask it: a DOS block of
// `paragraphs`, or, when DOS has less free, the largest block there is if
// that is at least `least` paragraphs.
#ifndef PLATFORM_DOS32_DOS_BLOCK_H
#define PLATFORM_DOS32_DOS_BLOCK_H

#include "int31.h"

#include <stdint.h>

struct dos_block {
    uint16_t segment;
    uint16_t selector;  // for 0101h, which gives the block back
    uint32_t paragraphs;
};

// 0100h: BX = paragraphs; AX = segment, DX = selector, or BX = the largest
// block.
inline bool allocate_dos_block(uint32_t paragraphs, uint32_t least, dos_block &out)
{
    int31_regs r = {DPMI_DOS_ALLOCATE, paragraphs, 0, 0, 0, 0};
    if (!int31(r)) {
        paragraphs = r.ebx & 0xFFFF;
        if (paragraphs < least)
            return false;
        r = {DPMI_DOS_ALLOCATE, paragraphs, 0, 0, 0, 0};
        if (!int31(r))
            return false;
    }
    out = {uint16_t(r.eax), uint16_t(r.edx), paragraphs};
    return true;
}

#endif

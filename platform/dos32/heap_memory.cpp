// heap_more for the DPMI build: extended memory from the DPMI host
// (function 0501h), or, when the host refuses it, conventional memory from
// DOS (function 0100h).  The program reaches its data through DS, ES and SS,
// which hold the image's data selector (base = the image's linear address),
// so a region at linear address L is the pointer L - base, and the
// selector's limit is raised (function 0008h) to take it in.  A region
// below the image cannot be reached that way: such a DOS block is kept
// (DOS frees it at exit) and another one asked for; one the host will not
// raise the limit to is given back.
//
// Each region is a block of its own: 0503h (resize) could move the block,
// and with it every allocation inside.
#include "heap.h"

#include <platform/hw.h>
#include <platform/pc/dos.h>
#include <platform/pc/dpmi.h>

#include "dos_block.h"
#include "image_address.h"
#include "int31.h"

#include <stdint.h>

namespace {

constexpr uint32_t extended_chunk_bytes = 1u << 20;      // the least asked of 0501h
constexpr uint32_t conventional_chunk_bytes = 1u << 16;  // the least asked of 0100h
constexpr uint32_t byte_granular_limit_max = 0xFFFFF;    // larger limits count 4 KB pages
constexpr uint32_t page_offset_bits = 0xFFF;
constexpr unsigned conventional_attempts = 4;

uint32_t data_limit()
{
    uint32_t limit;
    __asm__("lsll %k1, %0" : "=r"(limit) : "r"(uint32_t(dos32_data_selector())));
    return limit;
}

// Makes offsets up to `last` reachable through the data selector, and loads
// DS, ES and SS again so that they take the new limit.
bool reach(uint32_t last)
{
    if (last <= data_limit())
        return true;
    if (last > byte_granular_limit_max)
        last |= page_offset_bits;
    int31_regs r = {DPMI_SET_LIMIT, dos32_data_selector(), last >> 16, last & 0xFFFF, 0, 0};
    if (!int31(r))
        return false;
    __asm__ volatile("movw %%ds, %%ax\n\t"
                     "movw %%ax, %%ds\n\t"
                     "movw %%ax, %%es\n\t"
                     "movw %%ax, %%ss"
                     :
                     :
                     : "eax", "memory");
    return true;
}

bool region_at(uint32_t linear, uint32_t bytes, heap_region *out)
{
    if (linear < dos32_image_base())
        return false;
    const uint32_t offset = linear - dos32_image_base();
    if (!reach(offset + bytes - 1))
        return false;
    out->start = reinterpret_cast<void *>(uintptr_t(offset));
    out->bytes = bytes;
    return true;
}

// DPMI 0501h: BX:CX = size; BX:CX = linear address, SI:DI = handle.
bool extended_region(uint32_t bytes, heap_region *out)
{
    int31_regs r = {DPMI_ALLOCATE_MEMORY, bytes >> 16, bytes & 0xFFFF, 0, 0, 0};
    if (!int31(r))
        return false;
    const uint32_t linear = ((r.ebx & 0xFFFF) << 16) | (r.ecx & 0xFFFF);
    if (region_at(linear, bytes, out))
        return true;
    int31_regs release = {DPMI_FREE_MEMORY, 0, 0, 0, r.esi, r.edi};
    int31(release);
    return false;
}

// DOS memory (dos_block.h): reached through DS, not the block's selector.
bool conventional_region(uint32_t at_least, heap_region *out)
{
    const uint32_t wanted = at_least > conventional_chunk_bytes ? at_least : conventional_chunk_bytes;
    const uint32_t least_paragraphs = (at_least + (1u << PARAGRAPH_SHIFT) - 1) >> PARAGRAPH_SHIFT;
    uint32_t paragraphs = (wanted + (1u << PARAGRAPH_SHIFT) - 1) >> PARAGRAPH_SHIFT;
    if (least_paragraphs > DOS_ALL_MEMORY)
        return false;
    if (paragraphs > DOS_ALL_MEMORY)
        paragraphs = DOS_ALL_MEMORY;
    for (unsigned attempt = 0; attempt < conventional_attempts; attempt++) {
        dos_block block;
        if (!allocate_dos_block(paragraphs, least_paragraphs, block))
            return false;
        paragraphs = block.paragraphs;
        const uint32_t linear = uint32_t(block.segment) << PARAGRAPH_SHIFT;
        if (region_at(linear, paragraphs << PARAGRAPH_SHIFT, out))
            return true;
        if (linear >= dos32_image_base()) {
            // Above the image, but the host would not raise the limit to
            // it: another block would fare no better, so give this one back.
            int31_regs release = {DPMI_DOS_FREE, 0, 0, block.selector, 0, 0};
            int31(release);
            return false;
        }
    }
    return false;
}

}  // namespace

extern "C" bool heap_more(size_t at_least, heap_region *out)
{
    if (extended_region(at_least > extended_chunk_bytes ? at_least : extended_chunk_bytes, out))
        return true;
    if (at_least < extended_chunk_bytes && extended_region(at_least, out))
        return true;
    return conventional_region(at_least, out);
}

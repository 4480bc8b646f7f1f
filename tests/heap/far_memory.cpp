// DOS memory outside the .COM's segment (dos16 only): three blocks of a
// mode 13h screen each, written and read back through the window accesses
// of <platform/hw.h>, freed in another order; DOS's largest free block is
// the same afterwards, and a block larger than it is refused.
#include <dos16/far_memory.h>
#include <platform/hw.h>
#include <stdio.h>

#include <stdint.h>

namespace {

constexpr uint32_t screen_bytes = 64000;
constexpr unsigned block_count = 3;

uint32_t value_at(unsigned block, uint32_t offset) { return (block + 1) * 0x01000193u ^ offset; }

// A far address plus a byte offset, the carry moving into the segment.
uint32_t at(uint32_t base, uint32_t offset) { return base + ((offset >> 4) << 16) + (offset & 0xF); }

}  // namespace

int main()
{
    const uint32_t largest_before = far_largest_free();
    printf("largest free block: %s\n",
           largest_before >= block_count * screen_bytes ? "room for 3 screens" : "too small");
    uint32_t blocks[block_count];
    bool ok = true;
    for (unsigned b = 0; b < block_count; b++) {
        blocks[b] = far_alloc(screen_bytes);
        ok = ok && blocks[b] != 0 && (blocks[b] & 0xFFFF) == 0;
    }
    printf("far_alloc of 3 x 64000 bytes: %s\n", ok ? "ok" : "FAILED");
    for (unsigned b = 0; b < block_count && ok; b++)
        for (uint32_t offset = 0; offset < screen_bytes; offset += 4)
            poke32(at(blocks[b], offset), value_at(b, offset));
    for (unsigned b = 0; b < block_count && ok; b++)
        for (uint32_t offset = 0; offset < screen_bytes && ok; offset += 4)
            ok = peek32(at(blocks[b], offset)) == value_at(b, offset);
    printf("written and read back: %s\n", ok ? "ok" : "FAILED");
    far_free(blocks[1]);
    far_free(blocks[0]);
    far_free(blocks[2]);
    printf("largest free block after freeing: %s\n",
           far_largest_free() == largest_before ? "the same" : "different");
    printf("far_alloc of more than that: %s\n", far_alloc(far_largest_free() + 16) == 0 ? "0" : "a block");
    far_free(0);
    return 0;
}

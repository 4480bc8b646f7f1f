// Surfaces' pixels in the real-mode build: a DOS block each, outside the
// program's 64 KB segment, zeroed as a new surface is.
#include <dos16/far_memory.h>
#include <platform/hw.h>

extern "C" {

uint32_t surface_memory_take(uint32_t bytes)
{
    const uint32_t block = far_alloc(bytes);
    if (block) {
        select_window();
        window_fill(block, bytes, 0);
    }
    return block;
}

void surface_memory_give_back(uint32_t far_address) { far_free(far_address); }
}

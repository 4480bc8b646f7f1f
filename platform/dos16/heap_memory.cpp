// heap_more for the real-mode build: the heap is the free space of the
// program's own segment, given once (to the first request it can hold),
// from the end of .bss up to the stack's reserve (STACK_BYTES below the SP
// the start-up called main with, which the start-up has brought inside the
// memory DOS gave).
#include "heap.h"

#include <stdint.h>

extern "C" {
// From the linker script (com.ld).
extern char bss_end[];
extern char stack_limit[];
// Set by the start-up (crt0.asm).
uint16_t initial_sp;
}

namespace {

bool given;

}  // namespace

extern "C" bool heap_more(size_t at_least, heap_region *out)
{
    if (given)
        return false;
    const uintptr_t start = reinterpret_cast<uintptr_t>(bss_end);
    const uintptr_t reserve = reinterpret_cast<uintptr_t>(stack_limit) - start;
    const uintptr_t end = initial_sp - reserve;
    if (end <= start || end - start < at_least)
        return false;
    given = true;
    out->start = bss_end;
    out->bytes = end - start;
    return true;
}

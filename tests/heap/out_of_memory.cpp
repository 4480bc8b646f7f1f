// A program that runs out of memory: malloc of more than the machine has
// returns a null pointer, the largest block malloc gives is found by
// halving (and must hold at least HEAP_LEAST_LARGEST bytes), then new of
// 16 KB blocks, kept, until none is left: the runtime reports "NAME: out
// of memory" and exits with status 1.
#include <new>
#include <stdio.h>
#include <stdlib.h>

#include <stddef.h>
#include <stdint.h>

#ifndef HEAP_LEAST_LARGEST
#error "HEAP_LEAST_LARGEST: the least size of the largest block"
#endif

namespace {

constexpr size_t new_block_bytes = 16 * 1024;

// The largest size malloc gives, to within 16 bytes.
size_t largest_block()
{
    size_t low = 0;
    size_t high = SIZE_MAX / 4;
    while (high - low > 16) {
        const size_t middle = low + (high - low) / 2;
        void *p = malloc(middle);
        if (p) {
            free(p);
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

}  // namespace

int main()
{
    volatile size_t huge = SIZE_MAX / 2;
    printf("malloc of SIZE_MAX / 2: %s\n", malloc(huge) ? "a block" : "null");
    const size_t largest = largest_block();
#ifdef HEAP_PRINT_LARGEST
    printf("largest block: %lu bytes\n", static_cast<unsigned long>(largest));
#endif
    if (largest >= HEAP_LEAST_LARGEST)
        printf("largest block: as large as this build promises\n");
    else
        printf("largest block: only %lu bytes\n", static_cast<unsigned long>(largest));
    printf("new until memory runs out\n");
    for (;;) {
        volatile char *block = new char[new_block_bytes];
        block[0] = 1;
    }
}

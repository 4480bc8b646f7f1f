/*
 * The heap of the DOS runtime (heap.cpp): malloc, calloc, realloc and free
 * over regions of memory that the binding hands it one at a time, through
 * heap_more (in the binding's heap_memory.cpp).  The algorithm is the same
 * in both DOS builds; only where the regions come from differs.
 */
#ifndef DOS_RUNTIME_HEAP_H
#define DOS_RUNTIME_HEAP_H

#include <stdbool.h>
#include <stddef.h>

/* Every block malloc returns is aligned to this many bytes, two words: 8 in
 * the DOS builds (new with std::align_val_t takes care of larger
 * alignments). */
#define HEAP_PAYLOAD_ALIGNMENT (2 * sizeof(size_t))

#ifdef __cplusplus
extern "C" {
#endif

/* A block of memory the program may use as it likes, addressed by an
 * ordinary pointer. */
typedef struct heap_region {
    void *start;
    size_t bytes;
} heap_region;

/* Forgets every region, as if no allocation had been made: for the host
 * tests, which start each case from nothing. */
void heap_reset(void);

/* The binding's: fills *out with a new region of at least `at_least` bytes
 * and returns true, or returns false when there is no more memory.  The
 * heap never gives a region back. */
bool heap_more(size_t at_least, heap_region *out);

/* The real-mode binding's: ends the program with a report when its stack
 * has run into the heap, which shares its 64 KB segment; the heap calls it
 * first thing.  The other builds' stacks lie apart from their heaps. */
#if PLATFORM_16BIT
void heap_stack_check(void);
#else
static inline void heap_stack_check(void) { }
#endif

#ifdef __cplusplus
}
#endif

#endif

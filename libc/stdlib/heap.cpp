// malloc, calloc, realloc and free (declared in <stdlib.h>) over the
// regions heap_more gives: first fit in address order, each region a chain
// of blocks closed by an end marker.  A block starts with a header holding
// its size (header included, a multiple of the alignment) and whether it
// is free; free neighbours are merged when a block is freed (with the
// blocks after it) and while malloc walks the chain (with any free run), so
// no two free blocks stay adjacent once malloc has passed them.
//
// The walk starts at the first free block (the search's start, below):
// every block before it is in use, so first fit finds what it did from the
// start, without stepping over the live blocks in front each time (a
// program that builds a container of thousands of nodes made its every
// allocation a walk over all of them).
//
// aligned_alloc cuts a block at its boundary (below).
// realloc(p, 0) frees p and returns a null pointer; realloc(nullptr, n) is
// malloc(n); malloc(0) returns a distinct minimal block; free(nullptr) does
// nothing.  Each entry first has the binding check that the stack has not
// run into the heap (heap_stack_check).
#include "heap.h"

#include <errno.h>
#include <stdlib.h>

#include <stdint.h>

namespace {

struct block {
    size_t bytes;  // the whole block; 0 marks the end of a region
    size_t free;   // nonzero when free (a whole word, to keep payloads aligned)
};

struct region {
    region *next;
    size_t bytes;
};

static_assert(sizeof(block) == HEAP_PAYLOAD_ALIGNMENT, "the header keeps the payload aligned");
static_assert(sizeof(region) == HEAP_PAYLOAD_ALIGNMENT, "the first block stays aligned");

constexpr size_t header_bytes = sizeof(block);
constexpr size_t smallest_block = 2 * header_bytes;  // a header and 8 bytes of payload

region *regions;  // newest first

// Where find_free starts: in walk order (regions newest first, the blocks
// of each by address) no block before it is free.  A null region: from the
// start.
region *search_region;
block *search_start;
// Where it goes on when the block it starts at is taken: in the same
// region, no block strictly between the two is free (null: after that
// block).  A block freed in front of the start and soon taken again (a
// string's buffer, say) leaves the start where it was.
block *search_resume;

size_t round_up(size_t n) { return (n + HEAP_PAYLOAD_ALIGNMENT - 1) & ~size_t(HEAP_PAYLOAD_ALIGNMENT - 1); }

block *next_of(block *b) { return reinterpret_cast<block *>(reinterpret_cast<char *>(b) + b->bytes); }
block *header_of(void *payload) { return static_cast<block *>(payload) - 1; }
void *payload_of(block *b) { return b + 1; }

// The block size that holds `payload` bytes, or 0 when that overflows.
size_t block_bytes_for(size_t payload)
{
    if (payload > SIZE_MAX - header_bytes - HEAP_PAYLOAD_ALIGNMENT)
        return 0;
    const size_t bytes = round_up(payload + header_bytes);
    return bytes < smallest_block ? smallest_block : bytes;
}

block *first_block(region *r) { return reinterpret_cast<block *>(r + 1); }

bool holds(region *r, block *b)
{
    return reinterpret_cast<char *>(b) > reinterpret_cast<char *>(r) &&
        reinterpret_cast<char *>(b) < reinterpret_cast<char *>(r) + r->bytes;
}

// b has become free: the search starts at it when it lies before the start.
void note_free(block *b)
{
    if (!search_region)
        return;
    for (region *r = regions; r; r = r->next) {
        if (r == search_region) {
            if (!holds(r, b))
                return;
            if (b < search_start) {
                search_resume = search_start;
                search_start = b;
            } else if (search_resume && b > search_start && b < search_resume) {
                search_resume = b;
            }
            return;
        }
        if (holds(r, b)) {  // in a region the walk visits first
            search_region = r;
            search_start = b;
            search_resume = nullptr;
            return;
        }
    }
}

// n, free, is about to become part of the block before it.
void note_merged(block *n)
{
    if (n == search_resume)
        search_resume = nullptr;
}

// Merges the free blocks that follow b into b.
void absorb_free_followers(block *b)
{
    for (block *n = next_of(b); n->bytes != 0 && n->free; n = next_of(b)) {
        note_merged(n);
        b->bytes += n->bytes;
    }
}

// Cuts b down to `bytes` when the rest can form a block of its own, which
// becomes free.
void split(block *b, size_t bytes)
{
    if (b->bytes - bytes < smallest_block)
        return;
    block *rest = reinterpret_cast<block *>(reinterpret_cast<char *>(b) + bytes);
    rest->bytes = b->bytes - bytes;
    rest->free = 1;
    b->bytes = bytes;
    note_free(rest);
    absorb_free_followers(rest);
}

// Takes a new region from the binding and lays it out as one free block
// and the end marker.  False when the binding has none or it is too small.
bool add_region(size_t at_least)
{
    heap_region given;
    if (!heap_more(at_least, &given))
        return false;
    // The start rounded up to the alignment, the end down.
    const uintptr_t start = (reinterpret_cast<uintptr_t>(given.start) + HEAP_PAYLOAD_ALIGNMENT - 1) &
        ~uintptr_t(HEAP_PAYLOAD_ALIGNMENT - 1);
    const uintptr_t end =
        (reinterpret_cast<uintptr_t>(given.start) + given.bytes) & ~uintptr_t(HEAP_PAYLOAD_ALIGNMENT - 1);
    if (end <= start || end - start < sizeof(region) + smallest_block + header_bytes)
        return false;
    region *r = reinterpret_cast<region *>(start);
    r->bytes = end - start;
    r->next = regions;
    regions = r;
    search_region = nullptr;  // the new region comes first in the walk
    search_resume = nullptr;
    block *first = first_block(r);
    first->bytes = r->bytes - sizeof(region) - header_bytes;
    first->free = 1;
    block *end_marker = next_of(first);
    end_marker->bytes = 0;
    end_marker->free = 0;
    return true;
}

// The first free block of at least `bytes`, from the search's start, which
// moves to the first free block passed (or to the end of the last region).
block *find_free(size_t bytes)
{
    region *r = search_region ? search_region : regions;
    block *b = search_region ? search_start : nullptr;
    bool passed_free = false;
    for (; r; r = r->next, b = nullptr) {
        if (!b)
            b = first_block(r);
        for (; b->bytes != 0; b = next_of(b)) {
            if (!b->free)
                continue;
            if (!passed_free) {
                passed_free = true;
                if (r != search_region || b != search_start)
                    search_resume = nullptr;
                search_region = r;
                search_start = b;
            }
            absorb_free_followers(b);
            if (b->bytes >= bytes)
                return b;
        }
        if (!passed_free) {
            search_region = r;
            search_start = b;  // the end marker
            search_resume = nullptr;
        }
    }
    return nullptr;
}

// b, free, has been taken: a search that started at it starts after it.
void note_taken(block *b)
{
    if (search_region && search_start == b) {
        search_start = search_resume ? search_resume : next_of(b);
        search_resume = nullptr;
    }
}

}  // namespace

extern "C" {

void *malloc(size_t size) noexcept
{
    heap_stack_check();
    const size_t bytes = block_bytes_for(size);
    if (bytes == 0)
        return nullptr;
    block *b = find_free(bytes);
    if (!b) {
        // Room for the region's bookkeeping and the end marker besides.
        if (bytes > SIZE_MAX - sizeof(region) - 2 * header_bytes ||
            !add_region(bytes + sizeof(region) + header_bytes + HEAP_PAYLOAD_ALIGNMENT))
            return nullptr;
        b = find_free(bytes);
        if (!b)
            return nullptr;
    }
    split(b, bytes);
    b->free = 0;
    note_taken(b);
    return payload_of(b);
}

// A block whose payload lies on an `alignment` boundary (a power of two),
// which free and realloc take as any other: one found with room for the
// alignment's slack and a free block in front is cut at the boundary, the
// part before it becoming that free block, the end trimmed as malloc trims.
// C11 leaves any other alignment to the implementation: glibc's answer,
// NULL and EINVAL.
void *aligned_alloc(size_t alignment, size_t size) noexcept
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
        errno = EINVAL;
        return nullptr;
    }
    if (alignment <= HEAP_PAYLOAD_ALIGNMENT)
        return malloc(size);
    const size_t bytes = block_bytes_for(size);
    if (bytes == 0 || bytes > SIZE_MAX - alignment - smallest_block)
        return nullptr;
    void *found = malloc(bytes - header_bytes + alignment + smallest_block);
    if (!found)
        return nullptr;
    uintptr_t at = (reinterpret_cast<uintptr_t>(found) + alignment - 1) & ~uintptr_t(alignment - 1);
    // The part in front is a block of its own, so it is no block at all or
    // at least the smallest: alignment is at least that.
    if (at != reinterpret_cast<uintptr_t>(found) && at - reinterpret_cast<uintptr_t>(found) < smallest_block)
        at += alignment;
    block *b = header_of(found);
    const size_t front = at - reinterpret_cast<uintptr_t>(found);
    if (front != 0) {
        block *aligned = header_of(reinterpret_cast<void *>(at));
        aligned->bytes = b->bytes - front;
        aligned->free = 0;
        b->bytes = front;
        b->free = 1;
        note_free(b);
        b = aligned;
    }
    split(b, bytes);
    return payload_of(b);
}

void free(void *pointer) noexcept
{
    heap_stack_check();
    if (!pointer)
        return;
    block *b = header_of(pointer);
    b->free = 1;
    note_free(b);
    absorb_free_followers(b);
}

void *calloc(size_t count, size_t size) noexcept
{
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    const size_t bytes = count * size;
    void *pointer = malloc(bytes);
    if (pointer)
        __builtin_memset(pointer, 0, bytes);
    return pointer;
}

void *realloc(void *pointer, size_t size) noexcept
{
    heap_stack_check();
    if (!pointer)
        return malloc(size);
    if (size == 0) {
        free(pointer);
        return nullptr;
    }
    const size_t bytes = block_bytes_for(size);
    if (bytes == 0)
        return nullptr;
    block *b = header_of(pointer);
    // In place when the block, with the free blocks after it, is enough.
    for (block *n = next_of(b); n->bytes != 0 && n->free && b->bytes < bytes; n = next_of(b)) {
        if (search_region && search_start == n) {  // n becomes part of b, in use
            search_start = search_resume ? search_resume : next_of(n);
            search_resume = nullptr;
        }
        note_merged(n);
        b->bytes += n->bytes;
    }
    if (b->bytes >= bytes) {
        split(b, bytes);
        return pointer;
    }
    void *moved = malloc(size);
    if (!moved)
        return nullptr;  // the old block stays as it was (perhaps larger)
    __builtin_memcpy(moved, pointer, b->bytes - header_bytes);
    free(pointer);
    return moved;
}

void heap_reset(void)
{
    regions = nullptr;
    search_region = nullptr;
    search_resume = nullptr;
}
}

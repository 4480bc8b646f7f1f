// The heap as a program sees it, the same in every build: blocks of several
// sizes allocated, filled, checked, grown, shrunk and freed; calloc; the
// null results of sizes no machine has; new and delete of objects, of
// arrays, of an over-aligned type, nothrow, and delete through a base
// class with a virtual destructor.  It prints the same lines everywhere.
#include <new>
#include <stdio.h>
#include <stdlib.h>

#include <stddef.h>
#include <stdint.h>

// Every build's malloc aligns to two words at least (the DOS heap to
// exactly that).
constexpr size_t malloc_alignment = 2 * sizeof(size_t);

namespace {

// 1 and 7 are not multiples of the alignment malloc keeps, so the heap has to round them up.
const size_t sizes[] = {1, 7, 16, 100, 1000, 4000, 8000};
constexpr unsigned block_count = sizeof(sizes) / sizeof(sizes[0]);

// The byte at offset i of a block, modulo 256: block 1, offset 2 gives 37 + 22 + 3 = 62.
// Neighbouring blocks differ by 37 at the same offset, so bytes written through the wrong block
// show up.
unsigned char pattern(unsigned block, size_t i)
{
    return static_cast<unsigned char>(block * 37 + i * 11 + 3);
}

void fill(unsigned char *p, unsigned block, size_t bytes)
{
    for (size_t i = 0; i < bytes; i++)
        p[i] = pattern(block, i);
}

bool holds(const unsigned char *p, unsigned block, size_t bytes)
{
    for (size_t i = 0; i < bytes; i++)
        if (p[i] != pattern(block, i))
            return false;
    return true;
}

bool aligned(const void *p, size_t alignment) { return reinterpret_cast<uintptr_t>(p) % alignment == 0; }

const char *verdict(bool ok) { return ok ? "ok" : "FAILED"; }

void blocks_of_several_sizes()
{
    unsigned char *blocks[block_count];
    bool ok = true;
    for (unsigned b = 0; b < block_count; b++) {
        blocks[b] = static_cast<unsigned char *>(malloc(sizes[b]));
        ok = ok && blocks[b] && aligned(blocks[b], malloc_alignment);
        if (blocks[b])
            fill(blocks[b], b, sizes[b]);
    }
    // Checked only once all the blocks are filled: two that overlap would pass if each were read
    // back right after its own fill.
    for (unsigned b = 0; b < block_count && ok; b++)
        ok = holds(blocks[b], b, sizes[b]);
    printf("malloc of %u blocks, 1 to 8000 bytes: %s\n", block_count, verdict(ok));

    // Grown to twice their size, then cut to half: the contents survive.
    for (unsigned b = 0; b < block_count && ok; b++) {
        unsigned char *grown = static_cast<unsigned char *>(realloc(blocks[b], sizes[b] * 2));
        // Only the old size is compared, as realloc leaves the added bytes undefined.
        ok = grown && holds(grown, b, sizes[b]);
        if (ok) {
            blocks[b] = grown;
            fill(grown, b, sizes[b] * 2);
        }
    }
    for (unsigned b = 0; b < block_count && ok; b++) {
        // Half the original size, a quarter of what the block now has, rounded up: 7 gives 4 and 1
        // stays 1, where plain division would ask realloc for 0 bytes.
        const size_t half = (sizes[b] + 1) / 2;
        unsigned char *cut = static_cast<unsigned char *>(realloc(blocks[b], half));
        ok = cut && holds(cut, b, half);
        if (ok)
            blocks[b] = cut;
    }
    printf("realloc up and down: %s\n", verdict(ok));
    for (unsigned b = 0; b < block_count; b += 2)
        free(blocks[b]);
    for (unsigned b = 1; b < block_count; b += 2)
        free(blocks[b]);
    // Larger than any single block above, even at its doubled 16000 bytes, so no one freed block
    // can serve it.
    void *again = malloc(30000);
    printf("a block of 30000 bytes after freeing them: %s\n", verdict(again != nullptr));
    free(again);
}

void calloc_and_edges()
{
    // 500 bytes of FFh, freed just before calloc asks for 125 * 4 = 500: if the heap hands the
    // same block out again, memory left uncleared is noticed.
    unsigned char *dirty = static_cast<unsigned char *>(malloc(500));
    for (size_t i = 0; i < 500; i++)
        dirty[i] = 0xFF;
    free(dirty);
    unsigned char *zeroed = static_cast<unsigned char *>(calloc(125, 4));
    bool ok = zeroed != nullptr;
    for (size_t i = 0; i < 500 && ok; i++)
        ok = zeroed[i] == 0;
    printf("calloc zeroes: %s\n", verdict(ok));
    free(zeroed);

    // volatile keeps the compiler from knowing the size and folding the calls away. Times 4 it
    // overflows: with a 32-bit size_t, 7FFFFFFFh * 4 wraps to FFFFFFFCh.
    volatile size_t huge = SIZE_MAX / 2;
    printf("malloc of SIZE_MAX / 2: %s\n", malloc(huge) ? "a block" : "null");
    printf("calloc(SIZE_MAX / 2, 4): %s\n", calloc(huge, 4) ? "a block" : "null");
    void *p = realloc(nullptr, 40);
    printf("realloc(NULL, 40): %s\n", p ? "a block" : "null");
    // glibc frees the block for size 0 and returns null; p is not used again after this.
    printf("realloc(p, 0): %s\n", realloc(p, 0) ? "a block" : "null");
    free(nullptr);
    printf("free(NULL): returns\n");
}

class base {
public:
    // Virtual, so that delete through a base pointer runs ~derived first and then this one.
    virtual ~base() { printf("base destroyed\n"); }
    virtual const char *name() const { return "base"; }
};

class derived : public base {
public:
    ~derived() override { printf("derived destroyed\n"); }
    const char *name() const override { return "derived"; }
};

int live_counters;

// An object's value is the live count including itself: five made from zero hold 1 to 5.
struct counter {
    int value;
    counter()
        : value(++live_counters)
    { }
    ~counter() { --live_counters; }
};

// The alignment rounds sizeof from 40 up to 64, so when the first element of an array is aligned,
// the others are too.
struct alignas(32) over_aligned {
    unsigned char bytes[40];
};

void new_and_delete()
{
    base *object = new derived;
    printf("new derived: %s\n", object->name());
    delete object;

    counter *array = new counter[5];
    printf("new counter[5]: %d live, the last is %d\n", live_counters, array[4].value);
    delete[] array;
    printf("delete[]: %d live\n", live_counters);

    over_aligned *single = new over_aligned;
    over_aligned *several = new over_aligned[3];
    printf("alignas(32) new and new[]: %s\n", verdict(aligned(single, 32) && aligned(several, 32)));
    delete single;
    delete[] several;

    int *plain = new (std::nothrow) int(42);
    printf("new (std::nothrow) int(42): %d\n", plain ? *plain : 0);
    delete plain;
}

}  // namespace

int main()
{
    blocks_of_several_sizes();
    calloc_and_edges();
    new_and_delete();
    return 0;
}

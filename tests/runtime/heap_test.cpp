// The runtime's allocator (heap.cpp, built here under runtime_* names) over
// a scripted heap_more that hands out regions of host memory: random
// malloc/realloc/free sequences against a model of what each block holds,
// alignment, merging of freed neighbours, exhaustion, calloc's overflow and
// zeroing, and the edge cases of realloc and free.
#include "heap.h"

#include <new>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

extern "C" {
void *runtime_malloc(size_t size);
void *runtime_calloc(size_t count, size_t size);
void *runtime_realloc(void *pointer, size_t size);
void runtime_free(void *pointer);
void *runtime_aligned_alloc(size_t alignment, size_t size);
}

namespace {

// What heap_more gives: regions of `region_bytes` (or what was asked, when
// more, up to largest_region) until `regions_left` runs out.
struct scripted_memory {
    // The defaults describe a machine with no memory: until a test calls provide(), heap_more
    // refuses each request.
    size_t region_bytes = 0;
    unsigned regions_left = 0;
    std::vector<size_t> requests;  // at_least of every call
    std::vector<std::unique_ptr<unsigned char[]>> given;
};

// Owns the host arrays behind the heap's regions. Growth of the vector moves the pointers but not
// the arrays, so addresses already given out stay valid until the next SetUp.
scripted_memory memory;
constexpr size_t largest_region = size_t(1) << 30;  // more is refused, like a machine without it

class runtime_heap : public ::testing::Test {
protected:
    void SetUp() override
    {
        heap_reset();
        // Replacing the struct frees the previous test's arrays, so the heap is reset first and
        // TearDown leaves them alone.
        memory = scripted_memory{};
    }
    void TearDown() override { heap_reset(); }

    static void provide(unsigned regions, size_t bytes)
    {
        memory.regions_left = regions;
        memory.region_bytes = bytes;
    }
};

bool aligned(const void *p) { return reinterpret_cast<uintptr_t>(p) % HEAP_PAYLOAD_ALIGNMENT == 0; }

// Both factors are odd, so within a block the bytes repeat only after 256 positions, and seeds
// less than 256 apart differ at every offset. Seed 1 starts 32, 39, 46; seed 9 starts at 280 mod
// 256 = 24.
unsigned char pattern(uintptr_t seed, size_t i) { return static_cast<unsigned char>(seed * 31 + i * 7 + 1); }

void fill(void *p, size_t bytes, uintptr_t seed)
{
    for (size_t i = 0; i < bytes; i++)
        static_cast<unsigned char *>(p)[i] = pattern(seed, i);
}

// True for zero bytes, so empty blocks pass.
bool holds(const void *p, size_t bytes, uintptr_t seed)
{
    for (size_t i = 0; i < bytes; i++)
        if (static_cast<const unsigned char *>(p)[i] != pattern(seed, i))
            return false;
    return true;
}

}  // namespace

extern "C" bool heap_more(size_t at_least, heap_region *out)
{
    // Recorded before the refusal check, so the tests count refused requests too.
    memory.requests.push_back(at_least);
    // The limit also protects the allocation below: at_least of SIZE_MAX would make bytes + 1 wrap
    // to 0. A refusal for size does not use up a region.
    if (memory.regions_left == 0 || at_least > largest_region)
        return false;
    memory.regions_left--;
    const size_t bytes = at_least > memory.region_bytes ? at_least : memory.region_bytes;
    // One byte more, given from an odd address: the heap must align it.
    memory.given.emplace_back(new unsigned char[bytes + 1]);
    out->start = memory.given.back().get() + 1;
    out->bytes = bytes;
    return true;
}

TEST_F(runtime_heap, random_sequences_keep_every_block_aligned_apart_and_intact)
{
    provide(1000, 64 * 1024);
    struct live {
        size_t bytes;
        uintptr_t seed;
    };
    std::map<uintptr_t, live> blocks;  // by address
    // The fixed seed makes each run replay the same sequence, so a failure can be reproduced.
    std::mt19937 random(12345);
    // About one size in eight comes from 0 to 19999, the rest from 0 to 199. Even the largest is
    // well below the 64 KiB region.
    auto random_size = [&] { return random() % 8 == 0 ? size_t(random() % 20000) : size_t(random() % 200); };
    // Expects the block at `at` to be in the map already. Checking the two nearest blocks is
    // enough, because the map is sorted by address and the others were checked when they went in.
    // Blocks may touch, hence LE.
    auto check_apart = [&](uintptr_t at) {
        auto it = blocks.find(at);
        if (it != blocks.begin())
            ASSERT_LE(std::prev(it)->first + std::prev(it)->second.bytes, at) << "overlaps the block before";
        if (std::next(it) != blocks.end())
            ASSERT_LE(at + it->second.bytes, std::next(it)->first) << "overlaps the block after";
    };
    for (uintptr_t step = 1; step <= 30000; step++) {
        const unsigned action = random() % 3;
        // An empty map forces a malloc; the other branch would take a remainder by zero.
        if (action == 0 || blocks.empty()) {
            const size_t bytes = random_size();
            void *p = runtime_malloc(bytes);
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(aligned(p));
            // Catches a live address handed out twice, which the map assignment below would
            // silently overwrite.
            ASSERT_EQ(blocks.count(uintptr_t(p)), 0u);
            fill(p, bytes, step);
            blocks[uintptr_t(p)] = {bytes, step};
            check_apart(uintptr_t(p));
        } else {
            auto it = blocks.begin();
            std::advance(it, random() % blocks.size());
            void *p = reinterpret_cast<void *>(it->first);
            // Copied, because erase destroys the entry while its size and seed are still needed.
            const live old = it->second;
            ASSERT_TRUE(holds(p, old.bytes, old.seed)) << "block changed under the program";
            blocks.erase(it);
            if (action == 1) {
                runtime_free(p);
                continue;
            }
            // At least 1, since realloc to zero frees the block and returns null, which would fail
            // the check below.
            const size_t bytes = random_size() + 1;
            void *q = runtime_realloc(p, bytes);
            ASSERT_NE(q, nullptr);
            ASSERT_TRUE(aligned(q));
            // Realloc promises only the shorter length: from 150 bytes to 60, 60 are compared;
            // from 60 to 150, also 60.
            const size_t kept = bytes < old.bytes ? bytes : old.bytes;
            ASSERT_TRUE(holds(q, kept, old.seed)) << "realloc lost the contents";
            // A grown tail has no known contents, so the whole block gets a new pattern for later
            // checks.
            fill(q, bytes, step);
            blocks[uintptr_t(q)] = {bytes, step};
            check_apart(uintptr_t(q));
        }
    }
    for (auto &[address, block] : blocks) {
        ASSERT_TRUE(holds(reinterpret_cast<void *>(address), block.bytes, block.seed));
        runtime_free(reinterpret_cast<void *>(address));
    }
}

// A region filled with small blocks, freed in an order that leaves free
// neighbours on both sides of each, then taken whole by one block.
TEST_F(runtime_heap, freed_neighbours_merge_into_one_block)
{
    constexpr size_t region = 4096;
    provide(1, region);
    std::vector<void *> small;
    while (void *p = runtime_malloc(40))
        small.push_back(p);
    // More than 40 blocks from 4096 bytes means that each takes under 100 bytes, bookkeeping
    // included.
    ASSERT_GT(small.size(), 40u);
    // The even blocks go first, while their neighbours are still in use; each odd one then has
    // free space to merge with.
    for (size_t i = 0; i < small.size(); i += 2)
        runtime_free(small[i]);
    for (size_t i = 1; i < small.size(); i += 2)
        runtime_free(small[i]);
    // The slack of eight alignment units leaves room for bookkeeping and the odd start. Without
    // merging, no free piece would be large enough and heap_more would be asked a third time.
    void *whole = runtime_malloc(region - 8 * HEAP_PAYLOAD_ALIGNMENT);
    EXPECT_EQ(whole, small.front());
    EXPECT_EQ(memory.requests.size(), 2u) << "one region, and the refusal that ended the filling";
}

TEST_F(runtime_heap, aligned_blocks_lie_on_their_boundary_and_free_back_into_one_block)
{
    constexpr size_t region = 1 << 16;
    provide(1, region);
    std::vector<void *> blocks;
    for (size_t alignment : {16u, 32u, 256u, 4096u})
        for (size_t size : {1u, 24u, 1000u}) {
            void *p = runtime_aligned_alloc(alignment, size);
            ASSERT_NE(p, nullptr) << alignment << " " << size;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u) << alignment << " " << size;
            fill(p, size, reinterpret_cast<uintptr_t>(p));
            blocks.push_back(p);
            void *between = runtime_malloc(8);  // keeps the next one from the same gap
            ASSERT_NE(between, nullptr);
            blocks.push_back(between);
        }
    for (size_t i = 0; i + 1 < blocks.size(); i += 2)
        EXPECT_TRUE(holds(blocks[i], 1, reinterpret_cast<uintptr_t>(blocks[i])));
    void *grown = runtime_realloc(blocks[0], 5000);  // an aligned block is an ordinary one
    ASSERT_NE(grown, nullptr);
    blocks[0] = grown;
    for (void *p : blocks)
        runtime_free(p);
    EXPECT_NE(runtime_malloc(region - 8 * HEAP_PAYLOAD_ALIGNMENT), nullptr) << "every cut merged again";
    EXPECT_EQ(runtime_aligned_alloc(24, 8), nullptr);
    EXPECT_EQ(runtime_aligned_alloc(0, 8), nullptr);
}

TEST_F(runtime_heap, exhaustion_returns_null_and_leaves_the_heap_usable)
{
    provide(2, 1024);
    std::vector<void *> blocks;
    while (void *p = runtime_malloc(100)) {
        // The seed is the block's index, which the final loop uses to check it.
        fill(p, 100, blocks.size());
        blocks.push_back(p);
    }
    EXPECT_EQ(memory.given.size(), 2u) << "both regions used";
    EXPECT_EQ(runtime_malloc(100), nullptr);
    runtime_free(blocks[3]);
    void *again = runtime_malloc(100);
    // With both regions full, the freed block is the one place where 100 bytes fit.
    EXPECT_EQ(again, blocks[3]);
    for (size_t i = 0; i < blocks.size(); i++)
        if (i != 3)
            EXPECT_TRUE(holds(blocks[i], 100, i));
}

// Sizes whose block size would wrap around are refused before heap_more
// is asked for anything smaller than they are.
TEST_F(runtime_heap, sizes_that_overflow_return_null)
{
    provide(1, 4096);
    // The sizes must descend: requests accumulate over the loop, and one made for an earlier,
    // larger size still passes the comparison with a later one.
    for (size_t size : {SIZE_MAX, SIZE_MAX - 1, SIZE_MAX - 16, SIZE_MAX / 2 + 1}) {
        EXPECT_EQ(runtime_malloc(size), nullptr) << size;
        for (size_t asked : memory.requests)
            EXPECT_GE(asked, size);
    }
    EXPECT_EQ(runtime_calloc(SIZE_MAX / 2, 4), nullptr);
    EXPECT_EQ(runtime_calloc(4, SIZE_MAX / 2), nullptr);
    EXPECT_NE(runtime_malloc(16), nullptr) << "the region was still there to give";
}

TEST_F(runtime_heap, calloc_zeroes_reused_memory)
{
    provide(1, 4096);
    void *p = runtime_malloc(256);
    std::memset(p, 0xFF, 256);
    runtime_free(p);
    auto *q = static_cast<unsigned char *>(runtime_calloc(64, 4));
    // The zero check means something only if calloc reuses the bytes set to 0xFF; 64 * 4 matches
    // the freed 256.
    ASSERT_EQ(q, p);
    for (size_t i = 0; i < 256; i++)
        ASSERT_EQ(q[i], 0) << i;
    EXPECT_NE(runtime_calloc(0, 8), nullptr);
}

TEST_F(runtime_heap, realloc_of_null_allocates_and_realloc_to_zero_frees)
{
    provide(1, 4096);
    void *p = runtime_realloc(nullptr, 100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(runtime_realloc(p, 0), nullptr);
    EXPECT_EQ(runtime_malloc(100), p) << "the block was freed";
}

TEST_F(runtime_heap, realloc_grows_in_place_into_a_free_neighbour_and_moves_otherwise)
{
    provide(1, 4096);
    void *a = runtime_malloc(100);
    void *b = runtime_malloc(100);
    void *c = runtime_malloc(100);
    fill(a, 100, 1);
    runtime_free(b);
    // The two 100-byte payloads plus b's bookkeeping cover the 200 bytes, so a need not move.
    EXPECT_EQ(runtime_realloc(a, 200), a);
    EXPECT_TRUE(holds(a, 100, 1));
    // 400 bytes exceed what a and b occupied together, so the contents must be copied beyond c.
    void *moved = runtime_realloc(a, 400);  // c is in the way
    EXPECT_NE(moved, a);
    EXPECT_TRUE(holds(moved, 100, 1));
    // 150 bytes fit the vacated place, which had been grown to 200.
    EXPECT_EQ(runtime_malloc(150), a) << "the old place was freed";
    EXPECT_EQ(runtime_realloc(moved, 10), moved) << "shrinking stays in place";
    runtime_free(c);
}

TEST_F(runtime_heap, failed_realloc_leaves_the_block_as_it_was)
{
    provide(1, 1024);
    void *p = runtime_malloc(100);
    fill(p, 100, 9);
    // 5000 bytes exceed the single 1024-byte region, and no second one is left to give.
    EXPECT_EQ(runtime_realloc(p, 5000), nullptr);
    EXPECT_TRUE(holds(p, 100, 9));
    EXPECT_EQ(runtime_realloc(p, SIZE_MAX), nullptr);
    EXPECT_TRUE(holds(p, 100, 9));
    runtime_free(p);
}

TEST_F(runtime_heap, zero_sizes_are_distinct_blocks_and_free_of_null_does_nothing)
{
    provide(1, 4096);
    void *a = runtime_malloc(0);
    void *b = runtime_malloc(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    runtime_free(nullptr);
    // Both empty blocks came from the first region, and freeing null asked for nothing.
    EXPECT_EQ(memory.requests.size(), 1u);
}

TEST_F(runtime_heap, a_block_larger_than_the_regions_gets_a_region_of_its_own)
{
    provide(3, 4096);
    void *small = runtime_malloc(100);
    void *large = runtime_malloc(100000);
    ASSERT_NE(large, nullptr);
    // At least, not exactly, because the heap may add its own overhead to the request.
    EXPECT_GE(memory.requests.back(), 100000u);
    fill(large, 100000, 5);
    EXPECT_TRUE(holds(large, 100000, 5));
    EXPECT_NE(small, nullptr);
}

// First fit in address order from wherever the last search left off: a
// block freed (or cut off) in front of it is found again first.
TEST_F(runtime_heap, blocks_freed_in_front_of_the_last_allocation_are_found_first)
{
    provide(1, 64 * 1024);
    std::vector<void *> row;
    for (int i = 0; i < 100; i++)
        row.push_back(runtime_malloc(40));
    runtime_free(row[50]);
    EXPECT_EQ(runtime_malloc(40), row[50]);
    runtime_free(row[20]);
    runtime_free(row[10]);
    EXPECT_EQ(runtime_malloc(40), row[10]);
    EXPECT_EQ(runtime_malloc(40), row[20]);
    runtime_free(row[31]);
    runtime_free(row[30]);  // merged with 31 at the next search
    EXPECT_EQ(runtime_malloc(80), row[30]);
    // A shrunk block's end becomes free, in front of everything after it.
    void *shrunk = runtime_realloc(row[5], 8);
    ASSERT_EQ(shrunk, row[5]);
    EXPECT_EQ(runtime_malloc(8), static_cast<char *>(row[5]) + 2 * HEAP_PAYLOAD_ALIGNMENT);
    // A block grown in place over the free block the search starts at.
    runtime_free(row[61]);
    EXPECT_EQ(runtime_realloc(row[60], 80), row[60]);
    void *after = runtime_malloc(40);
    EXPECT_GT(after, row[99]) << "no free block is left in front";
}

// A container's thousands of nodes, alone and with a key built in a buffer
// of its own for each, copied in, and freed (the buffer is taken again by
// the next key): each allocation takes about as long as the first (a walk
// over every live block would make these take minutes).
TEST_F(runtime_heap, allocations_do_not_slow_down_as_live_blocks_accumulate)
{
    provide(1, 64 << 20);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200000; i++)
        ASSERT_NE(runtime_malloc(16), nullptr);
    for (int i = 0; i < 100000; i++) {
        void *key = runtime_malloc(68);
        ASSERT_NE(runtime_malloc(32), nullptr);  // the node
        ASSERT_NE(runtime_malloc(68), nullptr);  // the key's copy
        runtime_free(key);
    }
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    EXPECT_LT(taken.count(), 2.0);
}

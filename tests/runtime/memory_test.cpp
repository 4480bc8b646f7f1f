// The runtime's memset, memcpy and memmove (built here under runtime_*
// names, beside the host's own) against the host C library's.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {
void *runtime_memset(void *dest, int value, size_t count);
void *runtime_memcpy(void *dest, const void *src, size_t count);
void *runtime_memmove(void *dest, const void *src, size_t count);
}

namespace {

using buffer = std::array<uint8_t, 64>;

buffer pattern()
{
    buffer b;
    for (size_t i = 0; i < b.size(); i++)
        b[i] = uint8_t(i * 7 + 1);
    return b;
}

// Source and destination inside one buffer: overlapping either way, the same,
// adjacent, and empty.
TEST(runtime_memory, memmove_matches_the_host_on_overlaps)
{
    struct overlap_case {
        size_t dest, src, count;
    } const cases[] = {
        {4, 0, 40},                 // destination above, overlapping
        {0, 4, 40},                 // destination below, overlapping
        {1, 0, 63},                 // one byte apart, each way
        {0, 1, 63},  {10, 10, 20},  // onto itself
        {32, 0, 32},                // adjacent
        {5, 9, 0},
    };
    for (const overlap_case &c : cases) {
        buffer ours = pattern(), host = pattern();
        EXPECT_EQ(runtime_memmove(ours.data() + c.dest, ours.data() + c.src, c.count), ours.data() + c.dest);
        std::memmove(host.data() + c.dest, host.data() + c.src, c.count);
        EXPECT_EQ(ours, host) << "dest " << c.dest << " src " << c.src << " count " << c.count;
    }
}

TEST(runtime_memory, memcpy_copies_exactly_the_count)
{
    buffer src = pattern(), ours{}, host{};
    EXPECT_EQ(runtime_memcpy(ours.data() + 3, src.data(), 50), ours.data() + 3);
    std::memcpy(host.data() + 3, src.data(), 50);
    EXPECT_EQ(ours, host);
}

// The value is converted to unsigned char: only its low byte is stored.
TEST(runtime_memory, memset_stores_the_low_byte_of_the_value)
{
    for (int value : {0, 0x5A, 0xFF, 0x1A5, -1}) {
        buffer ours = pattern(), host = pattern();
        EXPECT_EQ(runtime_memset(ours.data() + 2, value, 33), ours.data() + 2);
        std::memset(host.data() + 2, value, 33);
        EXPECT_EQ(ours, host) << "value " << value;
    }
}

}  // namespace

// CXXSPD32.EXE: the cost of C++ in the 32-bit build, for the speed
// harness (scripts/speed), timed by the BIOS tick count (18.2 a second):
// throws caught ten frames up, per second (the unwinder's walk through
// the frame tables, the destructors run on the way), and std::sort of
// 100,000 random ints beside qsort of the same ints.
#include "bios_clock.h"
#include <gfx/gfx.h>
#include <platform/pc/bios.h>

#include <algorithm>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <vector>

namespace {

constexpr double ticks_per_second = 1193180.0 / 65536;
constexpr int frames = 10;
constexpr uint32_t sorted_ints = 100000;

volatile int destroyed;

struct Counted {
    ~Counted() { destroyed = destroyed + 1; }
};

// Each frame holds an object to destroy, so that each has a cleanup.
__attribute__((noinline)) void descend(int depth)
{
    Counted counted;
    if (depth == frames)
        throw depth;
    descend(depth + 1);
}

void throw_speed()
{
    uint32_t count = 0;
    const uint32_t start = next_tick();
    uint32_t now = start;
    while (now - start < 36) {
        try {
            descend(1);
        } catch (int) {
            count++;
        }
        now = bios_ticks();
    }
    printf("throw caught %d frames up: %.0f per second (%d destructors each)\n", frames,
           count * ticks_per_second / (now - start), int(destroyed / count));
}

int compare_ints(const void *a, const void *b)
{
    const int x = *static_cast<const int *>(a);
    const int y = *static_cast<const int *>(b);
    return (x > y) - (x < y);
}

// Ticks taken to sort `values`, from the start of a tick.
template <typename Sort> uint32_t ticks_to_sort(std::vector<int> values, Sort sort)
{
    const uint32_t start = next_tick();
    sort(values);
    const uint32_t ticks = bios_ticks() - start;
    if (!std::is_sorted(values.begin(), values.end()))
        printf("NOT SORTED\n");
    return ticks;
}

void sort_speed()
{
    std::vector<int> values(sorted_ints);
    uint32_t seed = 1;
    for (int &value : values) {
        seed = seed * 1103515245u + 12345u;
        value = int(seed >> 1);
    }
    const uint32_t sort_ticks =
        ticks_to_sort(values, [](std::vector<int> &v) { std::sort(v.begin(), v.end()); });
    const uint32_t qsort_ticks = ticks_to_sort(
        values, [](std::vector<int> &v) { qsort(v.data(), v.size(), sizeof(int), compare_ints); });
    printf("std::sort of %lu random ints: %lu ticks; qsort: %lu ticks (%.1f times std::sort's)\n",
           (unsigned long)sorted_ints, (unsigned long)sort_ticks, (unsigned long)qsort_ticks,
           (qsort_ticks + 0.5) / (sort_ticks + 0.5));
}

}  // namespace

int main()
{
    throw_speed();
    sort_speed();
    return 0;
}

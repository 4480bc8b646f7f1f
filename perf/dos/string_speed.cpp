// STRSPD16.COM and STRSPD32.EXE: memcpy, memmove, memset, strlen and memcmp
// beside the plain string-instruction loop that does the same work (REP
// MOVSD, REP STOSD, REPNE SCASB, REPE CMPSB), timed alike in the same run,
// and qsort of many random ints with the stack it takes, for the speed
// harness (scripts/speed).  Each operation runs over and over from the
// start of a BIOS clock tick (18.2 a second) until half a second of ticks
// has gone.  The buffers are 64 KB in the 32-bit build; the 16-bit build's
// segment holds 8 KB ones beside this program, each run going over one
// eight times.
#include "bios_clock.h"
#include <platform/hw.h>
#include <platform/pc/bios.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

#if PLATFORM_16BIT
constexpr uint32_t buffer_bytes = 8192, passes = 8, sorted_ints = 7000;
#define REFERENCE_ADDRESS "addr32 "
#else
constexpr uint32_t buffer_bytes = 65536, passes = 1, sorted_ints = 100000;
#define REFERENCE_ADDRESS ""
#endif
constexpr uint32_t measured_ticks = 9, move_distance = 4096;

struct timing {
    uint32_t runs, ticks;
};

// How many times op() ran, in how many ticks.
template <typename F> timing time_runs(F op)
{
    const uint32_t before = bios_ticks();
    while (bios_ticks() == before) { }
    const uint32_t start = bios_ticks();
    uint32_t runs = 0, now;
    do {
        for (uint32_t pass = 0; pass < passes; pass++)
            op();
        runs++;
        now = bios_ticks();
    } while (now - start < measured_ticks);
    return {runs, now - start};
}

// The reference loops: the one string instruction, no alignment, no tail.
void reference_copy(void *dest, const void *src, uint32_t bytes)
{
    uint32_t n = bytes / 4;
    __asm__ volatile(REFERENCE_ADDRESS "rep movsl" : "+D"(dest), "+S"(src), "+c"(n) : : "memory");
}

void reference_fill(void *dest, uint32_t bytes)
{
    uint32_t n = bytes / 4;
    __asm__ volatile(REFERENCE_ADDRESS "rep stosl" : "+D"(dest), "+c"(n) : "a"(0x5A5A5A5Au) : "memory");
}

uint32_t reference_scan(const char *text, uint32_t bytes)
{
    uint32_t n = bytes;
    __asm__ volatile(REFERENCE_ADDRESS "repne scasb" : "+D"(text), "+c"(n) : "a"(0) : "memory");
    return n;
}

uint32_t reference_compare(const void *a, const void *b, uint32_t bytes)
{
    uint32_t n = bytes;
    __asm__ volatile(REFERENCE_ADDRESS "repe cmpsb" : "+S"(a), "+D"(b), "+c"(n) : : "memory");
    return n;
}

double kilobytes_per_second(timing t)
{
    return double(t.runs) * passes * buffer_bytes / 1024 / (t.ticks / 18.2065);
}

void print_row(const char *name, const char *reference, timing ours, timing theirs)
{
    const double a = kilobytes_per_second(ours), b = kilobytes_per_second(theirs);
    printf("%-8s %8.0f KB/s   %-12s %8.0f KB/s   ratio %.2f\n", name, a, reference, b, a / b);
}

volatile uint32_t sink;

int compare_ints(const void *a, const void *b)
{
    const int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
    return (x > y) - (x < y);
}

// The stack below the caller's frame (past 256 bytes, which the painting
// and reading take themselves) is filled with a pattern before the sort and
// read afterwards: the sort's reach is where the changed bytes end, going
// down, at the first 128 unchanged in a row (a frame's unused slots leave
// shorter gaps; a reach of 256 is one within those first bytes).
constexpr uint32_t stack_window = 3072;
constexpr unsigned char stack_pattern = 0xA5;

__attribute__((noinline)) void paint_stack()
{
    volatile unsigned char *top = static_cast<unsigned char *>(__builtin_frame_address(0)) - 256;
    for (uint32_t i = 0; i < stack_window; i++)
        top[-int32_t(i)] = stack_pattern;
}

__attribute__((noinline)) uint32_t stack_reached()
{
    volatile unsigned char *top = static_cast<unsigned char *>(__builtin_frame_address(0)) - 256;
    uint32_t deepest = 0;
    for (uint32_t i = 0; i < stack_window && i - deepest < 128; i++)
        if (top[-int32_t(i)] != stack_pattern)
            deepest = i;
    return deepest + 256;
}

void sort_speed()
{
    int *values = static_cast<int *>(malloc(sorted_ints * sizeof(int)));
    if (values == nullptr) {
        printf("qsort: no memory for %lu ints\n", (unsigned long)sorted_ints);
        return;
    }
    uint32_t seed = 1;
    for (uint32_t i = 0; i < sorted_ints; i++) {
        seed = seed * 1103515245u + 12345u;
        values[i] = int(seed >> 1);
    }
    paint_stack();
    const uint32_t before = bios_ticks();
    while (bios_ticks() == before) { }
    const uint32_t start = bios_ticks();
    qsort(values, sorted_ints, sizeof(int), compare_ints);
    const uint32_t ticks = bios_ticks() - start;
    const uint32_t stack = stack_reached();
    bool ordered = true;
    for (uint32_t i = 1; i < sorted_ints; i++)
        ordered = ordered && values[i - 1] <= values[i];
    const double seconds = (ticks + 0.5) / 18.2065;
    printf("qsort of %lu random ints: %lu ticks, %.0f ints/s, %s, stack within %lu bytes of its caller's\n",
           (unsigned long)sorted_ints, (unsigned long)ticks, sorted_ints / seconds,
           ordered ? "sorted" : "NOT SORTED", (unsigned long)stack);
    free(values);
}

}  // namespace

int main()
{
    char *a = static_cast<char *>(malloc(buffer_bytes + move_distance));
    char *b = static_cast<char *>(malloc(buffer_bytes));
    if (a == nullptr || b == nullptr) {
        printf("STRSPD: no memory for two buffers of %lu bytes\n", (unsigned long)buffer_bytes);
        return 1;
    }
    printf("%lu-byte buffers, %lu pass(es) a run\n", (unsigned long)buffer_bytes, (unsigned long)passes);
    print_row("memcpy", "rep movsd", time_runs([&] { memcpy(b, a, buffer_bytes); }),
              time_runs([&] { reference_copy(b, a, buffer_bytes); }));
    // Overlapping, the destination above: memmove's downward copy.
    print_row("memmove", "rep movsd", time_runs([&] { memmove(a + move_distance, a, buffer_bytes); }),
              time_runs([&] { reference_copy(b, a, buffer_bytes); }));
    print_row("memset", "rep stosd", time_runs([&] { memset(a, 0x5A, buffer_bytes); }),
              time_runs([&] { reference_fill(a, buffer_bytes); }));
    a[buffer_bytes - 1] = '\0';
    print_row("strlen", "repne scasb", time_runs([&] { sink = strlen(a); }),
              time_runs([&] { sink = reference_scan(a, buffer_bytes); }));
    memcpy(b, a, buffer_bytes);
    print_row("memcmp", "repe cmpsb", time_runs([&] { sink = memcmp(a, b, buffer_bytes); }),
              time_runs([&] { sink = reference_compare(a, b, buffer_bytes); }));
    free(b);
    free(a);
    sort_speed();
    return 0;
}

// FMADD16.COM / FMADD32.EXE: the speed of double multiply-adds through the
// float helpers (acc = acc * factor + addend: one __muldf3 and one
// __adddf3 each), on the x87 and then in integer arithmetic (x87_in_use
// cleared), side by side in one run, timed by the BIOS tick count (18.2 a
// second).  Each path runs long enough for a few seconds' ticks at the
// speed harness's cycles (scripts/float_speed); each line gives the count,
// the ticks and the seconds a million would take; a last line says whether
// the two paths' results agree (over the integer path's count).  Says so
// and exits with 1 without a coprocessor.
#include "bios_clock.h"
#include <gfx/gfx.h>
#include <platform/pc/bios.h>
#include <platform/pc/dos.h>
#include <stdio.h>

#include "float_unit.h"

#include <stdint.h>

namespace {

constexpr double ticks_per_second = 1193180.0 / 65536;
constexpr double million = 1e6;

// Read at run time, so that nothing is folded away.
volatile double factor = 0.999999, addend = 0.5;

constexpr uint32_t x87_count = 100000;
constexpr uint32_t integer_count = 10000;

double multiply_adds(uint32_t count)
{
    const double m = factor, a = addend;
    double acc = 1;
    for (uint32_t i = 0; i < count; i++)
        acc = acc * m + a;
    return acc;
}

uint64_t bits_of(double x)
{
    uint64_t bits;
    __builtin_memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Returns the result's bits.
uint64_t time_multiply_adds(const char *path, uint32_t count)
{
    const uint32_t start = next_tick();
    const double acc = multiply_adds(count);
    const uint32_t ticks = peek32(tick_count_address) - start;
    printf("%s: %lu multiply-adds in %lu ticks, %.2f s per million\n", path, (unsigned long)count,
           (unsigned long)ticks, double(ticks) / ticks_per_second * (million / double(count)));
    return bits_of(acc);
}

}  // namespace

int main()
{
    if (!x87_in_use) {
        printf("FMADD: no coprocessor (or NO87 set)\n");
        return 1;
    }
    time_multiply_adds("x87", x87_count);
    const uint64_t on_x87 = bits_of(multiply_adds(integer_count));
    x87_in_use = 0;
    const uint64_t in_integers = time_multiply_adds("integer", integer_count);
    printf("results %s\n", on_x87 == in_integers ? "agree" : "differ");
    return on_x87 == in_integers ? 0 : 1;
}

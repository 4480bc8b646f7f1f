// SOFTRATE.EXE: the benchmark's rate as a machine without a coprocessor
// computes it (the flag the loader sets is cleared first), for counts whose
// extended-precision results the host's x87 gave: softrate_expected.txt.
// (DOSBox's own x87 keeps only double precision, so it cannot be the
// reference here.)
#include "bench/rate.h"

#include <platform/runtime.h>

#include "startup.h"

#include <stdint.h>

namespace {

const int64_t counts[] = {
    0,        1,         3,        7,         13,           65536,          100000,
    1000003,  1193180,   3000000,  123456789, 4294967296LL, 987654321012LL, 9007199254740993LL,
    -3000000, INT64_MAX, INT64_MIN};

}  // namespace

int main()
{
    dos32_has_coprocessor = 0;
    for (int64_t count : counts) {
        const double rate = tick_rate(count);
        uint64_t bits;
        __builtin_memcpy(&bits, &rate, sizeof bits);
        printf("%lld %08lx%08lx %f\n", (long long)count, (unsigned long)(bits >> 32),
               (unsigned long)(uint32_t)bits, rate);
    }
    return 0;
}

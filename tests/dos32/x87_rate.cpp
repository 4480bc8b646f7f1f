// x87_rate N: a host program (built with the host's compiler, whose long
// double is the x87's extended precision) printing what RATETICK.EXE
// prints for a tick count of N: "ticks N", the bits of tick_rate(N) and
// the rate line, through bench/rate.cpp as the host compiles it.
#include "bench/rate.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: x87_rate TICKS\n");
        return 2;
    }
    const long long ticks = std::strtoll(argv[1], nullptr, 10);
    const double rate = tick_rate(ticks);
    uint64_t bits;
    std::memcpy(&bits, &rate, sizeof bits);
    std::printf("ticks %lld\n", ticks);
    std::printf("bits %016llx\n", (unsigned long long)bits);
    print_rate(rate);
    return 0;
}

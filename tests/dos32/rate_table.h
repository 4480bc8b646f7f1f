// The tick counts whose rates softrate_expected.txt holds as the host's x87
// gives them, and the line each is printed as: the count, the rate's bits
// in hex, the rate with "%f".  SOFTRATE.EXE prints them without a
// coprocessor, X87RATES.EXE with the machine's.
#ifndef TESTS_DOS32_RATE_TABLE_H
#define TESTS_DOS32_RATE_TABLE_H

#include "bench/rate.h"

#include <stdio.h>

#include <stdint.h>

inline void print_rate_table()
{
    static const int64_t counts[] = {
        0,        1,         3,        7,         13,           65536,          100000,
        1000003,  1193180,   3000000,  123456789, 4294967296LL, 987654321012LL, 9007199254740993LL,
        -3000000, INT64_MAX, INT64_MIN};
    for (int64_t count : counts) {
        const double rate = tick_rate(count);
        uint64_t bits;
        __builtin_memcpy(&bits, &rate, sizeof bits);
        printf("%lld %08lx%08lx %f\n", (long long)count, (unsigned long)(bits >> 32),
               (unsigned long)(uint32_t)bits, rate);
    }
}

#endif

// rand and srand: xoshiro128** (Blackman and Vigna), 32-bit operations
// only, which the 386 does in both builds; rand gives the output's top 31
// bits.  The seed is spread over the 128-bit state by splitmix32-style
// mixing, so that neighbouring seeds start far apart and no seed gives the
// all-zero state (which would stay zero).
#include <stdint.h>
#include <stdlib.h>

namespace {

uint32_t state[4];
bool seeded;

uint32_t rotate_left(uint32_t x, int bits) { return (x << bits) | (x >> (32 - bits)); }

uint32_t mix(uint32_t &z)
{
    z += 0x9E3779B9u;
    uint32_t x = z;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    return x ^ (x >> 16);
}

uint32_t next()
{
    const uint32_t result = rotate_left(state[1] * 5, 7) * 9;
    const uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotate_left(state[3], 11);
    return result;
}

}  // namespace

extern "C" {

void srand(unsigned seed) noexcept
{
    uint32_t z = seed;
    for (uint32_t &word : state)
        word = mix(z);
    if ((state[0] | state[1] | state[2] | state[3]) == 0)
        state[0] = 1;
    seeded = true;
}

int rand(void) noexcept
{
    if (!seeded)
        srand(1);
    return int(next() >> 1);
}
}

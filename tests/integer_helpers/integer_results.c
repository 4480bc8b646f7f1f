/* A table of 64-bit arithmetic and bit counts, the operations gcc hands
 * the integer helpers (libgcc/integer_helpers.cmake) in the DOS builds and
 * does in instructions on the host: one expected table for both says the
 * helpers give the host's answers.  Each operation over every pair (or
 * value, or value and shift count) of the operands below: the edges of
 * 32 and 64 bits, powers of two and their neighbours, divisors past 2^32
 * (the helpers' long path); then a checksum over random pairs of every
 * magnitude.  INT64_MIN / -1 and division by 0 are undefined and
 * skipped; shifts are by 0 to 63. */
#include <limits.h>
#include <stdint.h>
#include <stdio.h>

static const uint64_t operands[] = {0,
                                    1,
                                    2,
                                    3,
                                    7,
                                    10,
                                    0x7fffffff,
                                    0x80000000,
                                    0xffffffff,
                                    0x100000000,
                                    0x100000001,
                                    0x123456789abcdef0,
                                    0x00000003ffffffff,
                                    0x0000012345678901,
                                    0x7fffffffffffffff,
                                    0x8000000000000000,
                                    0x8000000000000001,
                                    0xfffffffeffffffff,
                                    0xfffffffffffffff9,
                                    0xffffffffffffffff};

#define OPERANDS (sizeof operands / sizeof operands[0])

static const int shifts[] = {0, 1, 7, 31, 32, 33, 48, 63};

#define SHIFTS (sizeof shifts / sizeof shifts[0])

static void divisions(uint64_t a, uint64_t b)
{
    const int64_t sa = (int64_t)a, sb = (int64_t)b;
    printf("%016llx %016llx u/ %016llx u%% %016llx", (unsigned long long)a, (unsigned long long)b,
           (unsigned long long)(a / b), (unsigned long long)(a % b));
    if (sa == INT64_MIN && sb == -1)
        printf("\n");
    else
        printf(" / %016llx %% %016llx\n", (unsigned long long)(sa / sb), (unsigned long long)(sa % sb));
}

static void products(uint64_t a, uint64_t b)
{
    const int64_t sa = (int64_t)a, sb = (int64_t)b;
    printf("%016llx %016llx * %016llx\n", (unsigned long long)a, (unsigned long long)b,
           (unsigned long long)((uint64_t)sa * (uint64_t)sb));
}

static void shifted(uint64_t a, int n)
{
    printf("%016llx %2d << %016llx >> %016llx u>> %016llx\n", (unsigned long long)a, n,
           (unsigned long long)(a << n), (unsigned long long)((int64_t)a >> n), (unsigned long long)(a >> n));
}

/* clz and ctz of 0 are undefined: -1 stands for them. */
static void bits(uint64_t a)
{
    const uint32_t low = (uint32_t)a;
    printf("%016llx clz %2d ctz %2d pop %2d par %d ffs %2d clrsb %2d bswap %016llx |"
           " %08lx clz %2d ctz %2d pop %2d par %d ffs %2d clrsb %2d bswap %08lx\n",
           (unsigned long long)a, a ? __builtin_clzll(a) : -1, a ? __builtin_ctzll(a) : -1,
           __builtin_popcountll(a), __builtin_parityll(a), __builtin_ffsll((long long)a),
           __builtin_clrsbll((long long)a), (unsigned long long)__builtin_bswap64(a), (unsigned long)low,
           low ? __builtin_clz(low) : -1, low ? __builtin_ctz(low) : -1, __builtin_popcount(low),
           __builtin_parity(low), __builtin_ffs((int)low), __builtin_clrsb((int)low),
           (unsigned long)__builtin_bswap32(low));
}

static uint64_t next_random(uint64_t *state)  // splitmix64
{
    uint64_t z = (*state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

/* A random value of a random width from 1 to 64 bits. */
static uint64_t random_width(uint64_t *state)
{
    const unsigned width = 1 + (unsigned)(next_random(state) & 63);
    return next_random(state) >> (64 - width);
}

static void add(uint64_t *hash, uint64_t word)
{
    *hash = (*hash ^ word) * 0x100000001b3u;
    *hash ^= *hash >> 32;
}

#define RANDOM_PAIRS 20000

static void random_divisions(void)
{
    uint64_t state = 1, unsigned_hash = 0xcbf29ce484222325u, signed_hash = unsigned_hash;
    for (int i = 0; i < RANDOM_PAIRS; i++) {
        const uint64_t a = random_width(&state), b = random_width(&state) | 1;
        add(&unsigned_hash, a / b);
        add(&unsigned_hash, a % b);
        const int64_t sa = (int64_t)(next_random(&state) & 1 ? a : -a), sb = (int64_t)(i & 1 ? b : -b);
        if (!(sa == INT64_MIN && sb == -1)) {
            add(&signed_hash, (uint64_t)(sa / sb));
            add(&signed_hash, (uint64_t)(sa % sb));
        }
    }
    printf("random pairs %d: unsigned / %% %016llx, signed / %% %016llx\n", RANDOM_PAIRS,
           (unsigned long long)unsigned_hash, (unsigned long long)signed_hash);
}

int main(void)
{
    for (unsigned i = 0; i < OPERANDS; i++)
        for (unsigned j = 0; j < OPERANDS; j++)
            if (operands[j] != 0)
                divisions(operands[i], operands[j]);
    for (unsigned i = 0; i < OPERANDS; i++)
        for (unsigned j = i; j < OPERANDS; j++)
            products(operands[i], operands[j]);
    for (unsigned i = 0; i < OPERANDS; i++)
        for (unsigned j = 0; j < SHIFTS; j++)
            shifted(operands[i], shifts[j]);
    for (unsigned i = 0; i < OPERANDS; i++)
        bits(operands[i]);
    random_divisions();
    return 0;
}

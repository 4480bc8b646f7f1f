// One malloc of 12 MB, the most of a 16 MB machine a program should be able
// to take in one block: every byte written and read back (a pattern that
// differs in each byte of each word), then freed, and the same block taken
// again.
#include <stdio.h>
#include <stdlib.h>

#include <stddef.h>
#include <stdint.h>

namespace {

constexpr size_t block_bytes = size_t(12) * 1024 * 1024;

uint32_t pattern(size_t word) { return uint32_t(word) * 0x01000193u ^ 0xA5C33C5Au; }

bool fill_and_verify(uint32_t *words, size_t count)
{
    for (size_t i = 0; i < count; i++)
        words[i] = pattern(i);
    for (size_t i = 0; i < count; i++)
        if (words[i] != pattern(i))
            return false;
    return true;
}

}  // namespace

int main()
{
    auto *block = static_cast<uint32_t *>(malloc(block_bytes));
    printf("malloc of 12 MB: %s\n", block ? "a block" : "null");
    if (!block)
        return 1;
    printf("every byte written and read back: %s\n", fill_and_verify(block, block_bytes / 4) ? "yes" : "no");
    free(block);
    void *again = malloc(block_bytes);
    printf("the same size again after free: %s\n", again ? "a block" : "null");
    free(again);
    return 0;
}

// Many-word unsigned arithmetic for strtod's exact rounding.  Products of
// two 32-bit words in 64 bits, and no division, which the DOS builds'
// missing libgcc could not give for 64 bits.
#include "big_number.h"

namespace {

void trim(big_number &n)
{
    while (n.count > 0 && n.words[n.count - 1] == 0)
        n.count--;
}

uint32_t word_at(const big_number &n, int32_t index)
{
    return index >= 0 && index < n.count ? n.words[index] : 0;
}

}  // namespace

void big_set(big_number &n, uint32_t value)
{
    n.words[0] = value;
    n.count = value != 0;
}

void big_multiply_add(big_number &n, uint32_t factor, uint32_t addend)
{
    uint32_t carry = addend;
    for (int32_t i = 0; i < n.count; i++) {
        const uint64_t product = uint64_t(n.words[i]) * factor + carry;
        n.words[i] = uint32_t(product);
        carry = uint32_t(product >> 32);
    }
    if (carry)
        n.words[n.count++] = carry;
}

// Each step divides the remainder so far and the next word, under
// 2^32 * divisor, so the quotient fits a word: the 386's DIV does it in one
// instruction, where C's 64-bit '/' would call the general helper.
uint32_t big_divide_small(big_number &n, uint32_t divisor)
{
    uint32_t remainder = 0;
    for (int32_t i = n.count - 1; i >= 0; i--) {
#if defined(__i386__)
        uint32_t quotient;
        __asm__("divl %[divisor]"
                : "=a"(quotient), "=d"(remainder)
                : "a"(n.words[i]), "d"(remainder), [divisor] "rm"(divisor));
        n.words[i] = quotient;
#else
        const uint64_t part = (uint64_t(remainder) << 32) | n.words[i];
        n.words[i] = uint32_t(part / divisor);
        remainder = uint32_t(part % divisor);
#endif
    }
    while (n.count > 0 && n.words[n.count - 1] == 0)
        n.count--;
    return remainder;
}

void big_multiply_power_of_5(big_number &n, int32_t power)
{
    const uint32_t power_of_5_13 = 1220703125u;  // the largest power of 5 in 32 bits
    for (; power >= 13; power -= 13)
        big_multiply_add(n, power_of_5_13, 0);
    uint32_t rest = 1;
    for (; power > 0; power--)
        rest *= 5;
    big_multiply_add(n, rest, 0);
}

void big_shift_left(big_number &n, int32_t bits)
{
    if (n.count == 0 || bits == 0)
        return;
    const int32_t words = bits / 32;
    const unsigned shift = unsigned(bits % 32);
    n.words[n.count + words] = 0;
    for (int32_t i = n.count - 1; i >= 0; i--) {
        const uint32_t w = n.words[i];
        if (shift) {
            n.words[i + words + 1] |= w >> (32 - shift);
            n.words[i + words] = w << shift;
        } else {
            n.words[i + words] = w;
        }
    }
    for (int32_t i = 0; i < words; i++)
        n.words[i] = 0;
    n.count += words + 1;
    trim(n);
}

void big_shift_right_one(big_number &n)
{
    for (int32_t i = 0; i < n.count; i++)
        n.words[i] = (n.words[i] >> 1) | (i + 1 < n.count ? n.words[i + 1] << 31 : 0);
    trim(n);
}

int big_compare(const big_number &a, const big_number &b)
{
    if (a.count != b.count)
        return a.count < b.count ? -1 : 1;
    for (int32_t i = a.count - 1; i >= 0; i--)
        if (a.words[i] != b.words[i])
            return a.words[i] < b.words[i] ? -1 : 1;
    return 0;
}

void big_subtract(big_number &a, const big_number &b)
{
    uint32_t borrow = 0;
    for (int32_t i = 0; i < a.count; i++) {
        const uint64_t difference = uint64_t(a.words[i]) - word_at(b, i) - borrow;
        a.words[i] = uint32_t(difference);
        borrow = uint32_t(difference >> 32) & 1;
    }
    trim(a);
}

int32_t big_bit_length(const big_number &n)
{
    if (n.count == 0)
        return 0;
    return (n.count - 1) * 32 + (32 - __builtin_clz(n.words[n.count - 1]));
}

uint64_t big_bits(const big_number &n, int32_t from)
{
    // Floor division, so that a negative `from` takes the word below 0.
    const int32_t word = from >= 0 ? from / 32 : -((31 - from) / 32);
    const unsigned shift = unsigned(from - word * 32);
    const uint64_t low = uint64_t(word_at(n, word + 1)) << 32 | word_at(n, word);
    if (shift == 0)
        return low;
    return (low >> shift) | uint64_t(word_at(n, word + 2)) << (64 - shift);
}

bool big_any_below(const big_number &n, int32_t below)
{
    if (below <= 0)
        return false;
    const int32_t whole = below / 32;
    for (int32_t i = 0; i < whole && i < n.count; i++)
        if (n.words[i])
            return true;
    const unsigned rest = unsigned(below % 32);
    return rest && (word_at(n, whole) & ((uint32_t(1) << rest) - 1));
}

/*
 * strtof, strtod and strtold for narrow and wide text alike (strtod.cpp,
 * wcstod.cpp, ...): read_float's fields as the type's bits.
 */
#ifndef LIBC_STDLIB_FLOAT_FROM_TEXT_H
#define LIBC_STDLIB_FLOAT_FROM_TEXT_H

#include "float_text.h"

namespace text_number {

// The exact arithmetic's words on the stack: all a float or a double
// needs; an extended value's extremes go to the heap.  One count for every
// type, so that the three share one read_float (a program with scanf has
// all three).
constexpr int32_t stack_words = 200;

template <typename Char> void set_end(Char **end, const Char *at)
{
    if (end)
        *end = const_cast<Char *>(at);
}

template <typename Char> float to_single(const Char *text, Char **end)
{
    const float_reading<Char> r = read_float<stack_words>(text, float_format_single);
    set_end(end, r.end);
    const uint32_t bits = single_bits(r.fields);
    float value;
    __builtin_memcpy(&value, &bits, sizeof value);
    return value;
}

template <typename Char> double to_double(const Char *text, Char **end)
{
    const float_reading<Char> r = read_float<stack_words>(text, float_format_double);
    set_end(end, r.end);
    const uint64_t bits = double_bits(r.fields);
    double value;
    __builtin_memcpy(&value, &bits, sizeof value);
    return value;
}

// long double is the x87's 80-bit format in both DOS builds (and on the
// x86-64 host); its padding bytes are left 0.  The value is built in a
// union, not a long double variable: in the 16-bit build GCC returns a
// soft-float long double in EAX, EDX and ECX, and gives a function with a
// long double variable a realigned stack whose epilogue restores ECX over
// the result.
template <typename Char> long double to_extended(const Char *text, Char **end)
{
    static_assert(sizeof(long double) >= 10, "long double is the x87's extended format");
    const float_reading<Char> r = read_float<stack_words>(text, float_format_extended);
    set_end(end, r.end);
    union {
        uint8_t bytes[sizeof(long double)];
        long double value;
    } result = {};
    extended_bytes(r.fields, result.bytes);
    return result.value;
}

}  // namespace text_number

#endif

// Integers to doubles and floats where the result may be rounded
// (__floatdidf, __floatundidf, __floatsisf, __floatunsisf, __floatdisf,
// __floatundisf): FILD, exact, and the store rounding once on the x87 when
// x87_in_use, otherwise soft-fp.  (int32 and uint32 to double are exact and
// soft-fp's own __floatsidf and __floatunsidf in both cases.)
//
// To a float, only integers of 53 bits or fewer go to the x87: DOSBox's
// x87 keeps its registers as doubles, so its FILD of a wider integer rounds
// to 53 bits and the store to 24 bits rounds again (FILD of
// -324C3A2000000001h, a hair beyond a tie at 24 bits, becomes the tie
// itself, and the store rounds it to even, the wrong way).  A real x87
// loads the integer exactly; wider integers take soft-fp on both.
#include "float_unit.h"
#include "soft_fp.h"
#include "x87_operations.h"

namespace {

constexpr unsigned uint64_top_bit = 63;
constexpr unsigned double_precision = 53;

// -2^53 <= value < 2^53: a double holds it exactly.
bool fits_a_double(int64_t value)
{
    return uint64_t(value) + (uint64_t(1) << double_precision) < (uint64_t(1) << (double_precision + 1));
}

}  // namespace

extern "C" {

double __floatdidf(int64_t value)
{
    return x87_in_use ? x87::double_from_int64(value) : soft_floatdidf(value);
}

// FILD reads signed integers: from 2^63 on, half the value with the lost
// bit kept in the last place (as a sticky bit, it rounds the same) is
// loaded and doubled.
double __floatundidf(uint64_t value)
{
    if (!x87_in_use)
        return soft_floatundidf(value);
    if ((value >> uint64_top_bit) == 0)
        return x87::double_from_int64(int64_t(value));
    return x87::double_from_twice_int64(int64_t((value >> 1) | (value & 1)));
}

float __floatsisf(int32_t value) { return x87_in_use ? x87::float_from_int32(value) : soft_floatsisf(value); }

float __floatunsisf(uint32_t value)
{
    return x87_in_use ? x87::float_from_int64(int64_t(value)) : soft_floatunsisf(value);
}

float __floatdisf(int64_t value)
{
    return x87_in_use && fits_a_double(value) ? x87::float_from_int64(value) : soft_floatdisf(value);
}

float __floatundisf(uint64_t value)
{
    if (x87_in_use && (value >> double_precision) == 0)
        return x87::float_from_int64(int64_t(value));
    return soft_floatundisf(value);
}
}

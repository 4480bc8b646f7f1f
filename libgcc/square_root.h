/*
 * Square roots of doubles and floats, correctly rounded (IEEE 754's
 * squareRoot), for the math library to build sqrt and sqrtf on: gcc has no
 * helper call of its own for them.  FSQRT on the x87 when x87_in_use,
 * soft-fp's square root otherwise, the same bits either way; sqrt(-0) is
 * -0, a negative operand gives the default NaN, a NaN comes back quieted
 * (the helpers' NaN rule, sfp-machine.h).
 */
#ifndef DOS_FLOAT_SQUARE_ROOT_H
#define DOS_FLOAT_SQUARE_ROOT_H

#ifdef __cplusplus
extern "C" {
#endif

double __sqrtdf2(double value);
float __sqrtsf2(float value);

#ifdef __cplusplus
}
#endif

#endif

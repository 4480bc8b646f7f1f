/*
 * Operands for the float and double checks, as bit patterns, from a seeded
 * generator (xorshift64: shifts and exclusive ors only, so that the DOS
 * programs and the host draw the same sequence with no floating-point or
 * 64-bit multiply helper).  Each draw picks a kind of case first, so that
 * the cases IEEE arithmetic is hardest on come up often: every special
 * value, subnormals, results near overflow and near the subnormal range,
 * sums and products that are exact ties, and the products and quotients
 * that an x87 would round twice on their way to a subnormal.
 */
#ifndef TESTS_SOFT_FLOAT_OPERANDS_H
#define TESTS_SOFT_FLOAT_OPERANDS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Any nonzero seed; the state moves on with every draw. */
typedef struct operand_source {
    uint64_t state;
} operand_source;

uint64_t next_random(operand_source *source);

/* Operands of + - * / and comparisons. */
void next_double_pair(operand_source *source, uint64_t *a, uint64_t *b);
void next_float_pair(operand_source *source, uint32_t *a, uint32_t *b);

/* Values to convert to integers: the pairs' first operands, and values
 * around each integer type's range and around whole numbers. */
uint64_t next_double_to_convert(operand_source *source);
uint32_t next_float_to_convert(operand_source *source);

/* Integers to convert to floating point: every bit length, and the ties
 * and near-ties of rounding to 24 and 53 bits. */
uint64_t next_integer(operand_source *source);

#ifdef __cplusplus
}
#endif

#endif

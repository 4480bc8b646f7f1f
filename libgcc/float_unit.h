/*
 * Which unit the DOS builds' float and double helpers (and the 32-bit
 * build's long double ones, platform/dos32/long_double.cpp) compute on: the
 * x87 when the machine has one, integer arithmetic giving the same bits
 * otherwise, or when the environment holds NO87 (any value; the variable
 * other DOS compilers' run-times go by too).
 */
#ifndef DOS_FLOAT_FLOAT_UNIT_H
#define DOS_FLOAT_FLOAT_UNIT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero: the helpers use the x87.  A program (a test, a speed figure) may
 * clear it to take the integer path; setting it without a coprocessor
 * would run x87 instructions on none. */
extern uint8_t x87_in_use;

/* Sets x87_in_use from what the start-up found (nonzero: a coprocessor
 * answered) and NO87.  Each DOS binding's start-up calls it before the
 * static constructors, which may compute already (it is the start-up's,
 * platform/dos/startup/float_unit_choice.cpp). */
void choose_float_unit(uint32_t coprocessor_found);

#ifdef __cplusplus
}
#endif

#endif

/*
 * The target description libgcc2.c (integer_helpers.cmake) asks of its
 * build: an i386's 32-bit words, in 16-bit code as in 32-bit, so that its
 * double-word functions are the 64-bit ones (__divdi3, __ashldi3, ...).
 */
#ifndef DOS_INTEGER_TM_H
#define DOS_INTEGER_TM_H

#define MIN_UNITS_PER_WORD 4
#define LIBGCC2_UNITS_PER_WORD 4

#endif

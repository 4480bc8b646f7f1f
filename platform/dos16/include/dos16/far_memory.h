/*
 * Conventional memory outside the program's 64 KB segment, in blocks DOS
 * gives (INT 21h 48h) and takes back (49h), addressed by far address
 * (segment in the high 16 bits, offset 0 in the low ones), for peek/poke
 * and the window accesses of <platform/hw.h>.  The first call of either
 * function shrinks the program's own memory block to its segment (INT 21h
 * 4Ah), because DOS gives a .COM the largest free block and would have
 * nothing else to give.  DOS frees what is left allocated when the program
 * exits.  dos16 build only.
 */
#ifndef DOS16_FAR_MEMORY_H
#define DOS16_FAR_MEMORY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A block of at least `bytes` (up to FFFF0h), or 0 when DOS has no free
 * block that large. */
uint32_t far_alloc(uint32_t bytes);

/* Gives back a block far_alloc returned; 0 is ignored. */
void far_free(uint32_t far_address);

/* The bytes of the largest block far_alloc could get now. */
uint32_t far_largest_free(void);

#ifdef __cplusplus
}
#endif

#endif

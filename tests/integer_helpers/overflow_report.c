/* -ftrapv's checked arithmetic (libgcc2.c's __addvsi3, __mulvdi3, ...):
 * sums, differences, products and negations in range give their values,
 * then one sum that overflows ends the program with the report
 * "PROGRAM: integer overflow" and exit status 3.  Compiled with -ftrapv;
 * the operands are volatile, so that the checks run here and are not
 * folded away.  The report is abort's kind of end, which flushes nothing:
 * the lines before it are flushed first. */
#include <limits.h>
#include <stdint.h>
#include <stdio.h>

static volatile int32_t small = 46340, negative = -7, largest = INT32_MAX;
static volatile int64_t big = 3037000499, wide = INT64_MAX;

int main(void)
{
    printf("%ld %ld %ld %ld\n", (long)(small * small), (long)(small + negative), (long)(negative - small),
           (long)-negative);
    printf("%lld %lld %lld %lld\n", (long long)(big * big), (long long)(wide - big), (long long)(big + big),
           (long long)-wide);
    fflush(stdout);
    printf("%ld\n", (long)(largest + small));
    return 0;
}

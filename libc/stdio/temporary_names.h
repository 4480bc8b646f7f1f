// The names of tmpnam and tmpfile: TMP00000.TMP to TMP65534.TMP in the
// current directory, taken in turn from where the last one left off.
#ifndef DOS_RUNTIME_TEMPORARY_NAMES_H
#define DOS_RUNTIME_TEMPORARY_NAMES_H

#include <stdio.h>

#include <stdint.h>

// The name of `number` (below TMP_MAX).
void temporary_name(char name[L_tmpnam], uint16_t number);

// The next name no file has, and its number; false with EEXIST when all
// TMP_MAX of them are taken.
bool unused_temporary_name(char name[L_tmpnam], uint16_t *number);

#endif

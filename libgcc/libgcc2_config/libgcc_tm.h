/* Asked for by libgcc2.c; nothing of it is needed by the integer helpers
 * (tm.h and tsystem.h hold what is). */
#ifndef DOS_INTEGER_LIBGCC_TM_H
#define DOS_INTEGER_LIBGCC_TM_H
#endif

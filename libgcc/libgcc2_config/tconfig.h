/* Asked for by libgcc2.c; nothing of it is needed by the integer helpers
 * (tm.h and tsystem.h hold what is). */
#ifndef DOS_INTEGER_TCONFIG_H
#define DOS_INTEGER_TCONFIG_H
#endif

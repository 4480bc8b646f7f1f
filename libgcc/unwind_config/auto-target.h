/* What libgcc's configure finds of the target (unwind-c.c asks): nothing
 * the DOS build's unwinder needs. */
#ifndef DOS_UNWIND_AUTO_TARGET_H
#define DOS_UNWIND_AUTO_TARGET_H
#endif

/* The <machine/ieeefp.h> newlib's libm sources are compiled against: an
 * i386's IEEE doubles, and newlib's newer exp, log and pow (ARM's, the
 * ones glibc has) rather than fdlibm's, which newlib would pick for i386. */
#ifndef DOS_MATH_NEWLIB_MACHINE_IEEEFP_H
#define DOS_MATH_NEWLIB_MACHINE_IEEEFP_H

#define __IEEE_LITTLE_ENDIAN
#define __OBSOLETE_MATH 0

#endif

/* <stdint.h> of the DOS builds: the compiler's own (stdint-gcc.h), which
 * gcc's stdint.h gives a freestanding compile directly and a hosted one
 * (C++, cmake/dos_toolchain.cmake) through the C library's header. */
#ifndef _LIBC_STDINT_H
#define _LIBC_STDINT_H

#include <stdint-gcc.h>

#endif

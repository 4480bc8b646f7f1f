/* The <errno.h> newlib's libm sources are compiled against: the DOS
 * runtime's errno. */
#include <libc/include/errno.h>

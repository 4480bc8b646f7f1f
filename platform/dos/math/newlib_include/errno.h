/* The <errno.h> newlib's libm sources are compiled against: the DOS
 * runtime's errno. */
#include <platform/dos/errno.h>

/* The <math.h> newlib's libm sources are compiled against: the DOS math
 * library's declarations, the ones programs see. */
#include <libc/include/math.h>

/* The <math.h> newlib's libm sources are compiled against: the DOS math
 * library's declarations, the ones programs see; the float helpers'
 * square roots (correctly rounded, as fdlibm's) for the fdlibm kernels
 * that call __ieee754_sqrt (fdlibm.h itself sends __ieee754_exp and
 * __ieee754_log to Arm's exp and log); and the names newlib's own <math.h>
 * and <sys/cdefs.h> would give them for classification. */
#include <libc/include/math.h>

#ifndef __ieee754_sqrt
#define __ieee754_sqrt __sqrtdf2
#endif
#ifndef __ieee754_sqrtf
#define __ieee754_sqrtf __sqrtsf2
#endif

#define __fpclassifyd(x) fpclassify(x)
#define __fpclassifyf(x) fpclassify(x)
#define finite(x) isfinite(x)
#define finitef(x) isfinite(x)
#ifndef __GNUC_PREREQ
#define __GNUC_PREREQ(major, minor) ((__GNUC__ << 16) + __GNUC_MINOR__ >= ((major) << 16) + (minor))
#endif

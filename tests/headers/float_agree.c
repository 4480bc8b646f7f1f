/* <float.h> (gcc's) and <math.h> describe IEEE single and double, which
 * the float helpers and the math library compute in, evaluated in their
 * own type (FLT_EVAL_METHOD 0: -msoft-float's, so float_t and double_t are
 * float and double); long double is the x87's 64-bit significand. */
#include <float.h>
#include <math.h>

_Static_assert(FLT_RADIX == 2 && FLT_MANT_DIG == 24 && FLT_MAX_EXP == 128 && FLT_MIN_EXP == -125, "float");
_Static_assert(DBL_MANT_DIG == 53 && DBL_MAX_EXP == 1024 && DBL_MIN_EXP == -1021, "double");
_Static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "long double");
_Static_assert(FLT_EVAL_METHOD == 0, "evaluation in the type");
_Static_assert(_Generic((float_t)0, float : 1, default : 0) && _Generic((double_t)0, double : 1, default : 0),
               "float_t and double_t");
_Static_assert(DBL_DECIMAL_DIG == 17 && FLT_DECIMAL_DIG == 9, "digits to round-trip");
_Static_assert(math_errhandling == MATH_ERRNO, "errno, no exception flags");

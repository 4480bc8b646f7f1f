/* Included first in every source of the host build of the DOS math library
 * (newlib_math_host): each name it defines or uses from outside gets the
 * prefix newlib_, so that the library links beside the host's libm and the
 * tests call both; errno is the DOS runtime's (errno.cpp), as newlib_errno.
 * s_sin.c, s_cos.c, s_tan.c and s_scalbn.c are compiled with their
 * function's name defined on the command line as __fdlibm_sin ...
 * (platform/dos/math/math_library.cmake), which is prefixed in turn. */
#ifndef sin
#define sin newlib_sin
#endif
#ifndef cos
#define cos newlib_cos
#endif
#ifndef tan
#define tan newlib_tan
#endif
#define __fdlibm_sin newlib___fdlibm_sin
#define __fdlibm_cos newlib___fdlibm_cos
#define __fdlibm_tan newlib___fdlibm_tan
#define __fdlibm_scalbn newlib___fdlibm_scalbn
#define sqrt newlib_sqrt
#define atan newlib_atan
#define atan2 newlib_atan2
#define exp newlib_exp
#define log newlib_log
#define pow newlib_pow
#define floor newlib_floor
#define ceil newlib_ceil
#define fabs newlib_fabs
#define fmod newlib_fmod
#define copysign newlib_copysign
#ifndef scalbn
#define scalbn newlib_scalbn
#endif
#define errno newlib_errno

#define __ieee754_sqrt newlib___ieee754_sqrt
#define __ieee754_atan2 newlib___ieee754_atan2
#define __ieee754_fmod newlib___ieee754_fmod
#define __ieee754_rem_pio2 newlib___ieee754_rem_pio2
#define __kernel_sin newlib___kernel_sin
#define __kernel_cos newlib___kernel_cos
#define __kernel_tan newlib___kernel_tan
#define __kernel_rem_pio2 newlib___kernel_rem_pio2
#define __math_oflow newlib___math_oflow
#define __math_uflow newlib___math_uflow
#define __math_may_uflow newlib___math_may_uflow
#define __math_divzero newlib___math_divzero
#define __math_invalid newlib___math_invalid
#define __math_check_oflow newlib___math_check_oflow
#define __math_check_uflow newlib___math_check_uflow
#define __exp_data newlib___exp_data
#define __log_data newlib___log_data
#define __pow_log_data newlib___pow_log_data

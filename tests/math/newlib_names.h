/* Included first in every source of the host build of the DOS math library
 * (newlib_math_host): each name it defines or uses from outside gets the
 * prefix newlib_, so that the library links beside the host's libm and the
 * tests call both; errno is the DOS runtime's (errno.cpp), as newlib_errno.
 * s_sin.c, s_cos.c, s_tan.c and s_scalbn.c are compiled with their
 * function's name defined on the command line as __fdlibm_sin ...
 * (libc/math/math_library.cmake), which is prefixed in turn. */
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
#define tanf newlib_tanf
#define scalbnf newlib_scalbnf
#define sqrtf newlib_sqrtf
#define sinf newlib_sinf
#define cosf newlib_cosf
#define atanf newlib_atanf
#define atan2f newlib_atan2f
#define expf newlib_expf
#define logf newlib_logf
#define powf newlib_powf
#define floorf newlib_floorf
#define ceilf newlib_ceilf
#define fabsf newlib_fabsf
#define fmodf newlib_fmodf
#define copysignf newlib_copysignf
#define errno newlib_errno

/* The float helpers' square roots are fdlibm's here. */
#define __sqrtdf2 newlib___ieee754_sqrt
#define __sqrtsf2 newlib___ieee754_sqrtf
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

#define __ieee754_sqrtf newlib___ieee754_sqrtf
#define __ieee754_atan2f newlib___ieee754_atan2f
#define __ieee754_fmodf newlib___ieee754_fmodf
#define __math_oflowf newlib___math_oflowf
#define __math_uflowf newlib___math_uflowf
#define __math_may_uflowf newlib___math_may_uflowf
#define __math_divzerof newlib___math_divzerof
#define __math_invalidf newlib___math_invalidf
#define __exp2f_data newlib___exp2f_data
#define __logf_data newlib___logf_data
#define __powf_log2_data newlib___powf_log2_data
#define __sincosf_table newlib___sincosf_table
#define __inv_pio4 newlib___inv_pio4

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
/* Skipped when the command line has defined cos as __fdlibm_cos: replacing that would make the
   source define newlib_cos instead of the kernel's name. */
#define cos newlib_cos
#endif
#ifndef tan
#define tan newlib_tan
#endif
/* The second step for a source whose function is renamed on the command line: sin becomes
   __fdlibm_sin, and rescanning turns that into newlib___fdlibm_sin. Macros expand where they are
   used, so the order of these lines does not matter. */
#define __fdlibm_sin newlib___fdlibm_sin
#define __fdlibm_cos newlib___fdlibm_cos
#define __fdlibm_tan newlib___fdlibm_tan
#define __fdlibm_scalbn newlib___fdlibm_scalbn
/* A macro replaces whole identifiers only: this one leaves sqrtf and __ieee754_sqrt alone, so each
   needs its own line. The compiler also no longer knows the prefixed name as a builtin, so it does
   not put an instruction in place of the library's code. */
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
/* Assignments to errno in the library reach newlib_errno and leave the host's alone. The host's
   own <errno.h>, which commonly makes errno a macro too, would conflict with this. */
#define errno newlib_errno

/* The float helpers' square roots are fdlibm's here. */
#define __sqrtdf2 newlib___ieee754_sqrt
/* Leads to the same function as __ieee754_sqrtf below, so that one has to be linked in wherever a
   float helper takes a root. */
#define __sqrtsf2 newlib___ieee754_sqrtf
#define __ieee754_sqrt newlib___ieee754_sqrt
/* Internal names need the prefix as well: a host libm derived from the same sources can define
   them, and the linker could then report duplicates or bind a call to the other library. */
#define __ieee754_atan2 newlib___ieee754_atan2
#define __ieee754_fmod newlib___ieee754_fmod
#define __ieee754_rem_pio2 newlib___ieee754_rem_pio2
#define __kernel_sin newlib___kernel_sin
#define __kernel_cos newlib___kernel_cos
#define __kernel_tan newlib___kernel_tan
#define __kernel_rem_pio2 newlib___kernel_rem_pio2
/* These helpers produce the overflow, underflow and domain results and set errno, so a call that
   reached a host function of the same name would report to the wrong variable. */
#define __math_oflow newlib___math_oflow
#define __math_uflow newlib___math_uflow
#define __math_may_uflow newlib___math_may_uflow
#define __math_divzero newlib___math_divzero
#define __math_invalid newlib___math_invalid
#define __math_check_oflow newlib___math_check_oflow
#define __math_check_uflow newlib___math_check_uflow
/* Tables are renamed like functions, in their definition and in each use. A host library may hold
   a table of the same name with another layout, which would link and give wrong results. */
#define __exp_data newlib___exp_data
#define __log_data newlib___log_data
#define __pow_log_data newlib___pow_log_data

/* The float kernels are separate identifiers, not covered by the lines for double. */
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
#define sincos newlib_sincos
#define sincosf newlib_sincosf
#define __inv_pio4 newlib___inv_pio4

/* The rest of C11's functions, their kernels and tables. */
#ifndef log1p
#define log1p newlib_log1p
#endif
#ifndef expm1
/* Guarded like cos above, for a build that defines expm1 as __fdlibm_expm1. */
#define expm1 newlib_expm1
#endif
#define fdim newlib_fdim
#ifndef ilogb
#define ilogb newlib_ilogb
#endif
#ifndef nextafter
#define nextafter newlib_nextafter
#endif
#ifndef erfc
#define erfc newlib_erfc
#endif
#ifndef log1pf
#define log1pf newlib_log1pf
#endif
#ifndef expm1f
#define expm1f newlib_expm1f
#endif
#define fdimf newlib_fdimf
#ifndef ilogbf
#define ilogbf newlib_ilogbf
#endif
#ifndef nextafterf
#define nextafterf newlib_nextafterf
#endif
#define erfcf newlib_erfcf
/* Each guarded name needs a partner like this one; without it the command line's __fdlibm_ name
   would go to the linker unprefixed. */
#define __fdlibm_erfc newlib___fdlibm_erfc
#define __fdlibm_expm1 newlib___fdlibm_expm1
#define __fdlibm_expm1f newlib___fdlibm_expm1f
#define __fdlibm_ilogb newlib___fdlibm_ilogb
#define __fdlibm_ilogbf newlib___fdlibm_ilogbf
#define __fdlibm_log1p newlib___fdlibm_log1p
#define __fdlibm_log1pf newlib___fdlibm_log1pf
#define __fdlibm_nextafter newlib___fdlibm_nextafter
#define __fdlibm_nextafterf newlib___fdlibm_nextafterf
#define __ieee754_acos newlib___ieee754_acos
#define __ieee754_acosf newlib___ieee754_acosf
#define __ieee754_acosh newlib___ieee754_acosh
#define __ieee754_acoshf newlib___ieee754_acoshf
#define __ieee754_asin newlib___ieee754_asin
#define __ieee754_asinf newlib___ieee754_asinf
#define __ieee754_atanh newlib___ieee754_atanh
#define __ieee754_atanhf newlib___ieee754_atanhf
#define __ieee754_cosh newlib___ieee754_cosh
#define __ieee754_coshf newlib___ieee754_coshf
#define __ieee754_hypot newlib___ieee754_hypot
#define __ieee754_hypotf newlib___ieee754_hypotf
#define __ieee754_lgamma_r newlib___ieee754_lgamma_r
#define __ieee754_log10 newlib___ieee754_log10
#define __ieee754_log10f newlib___ieee754_log10f
#define __ieee754_remainder newlib___ieee754_remainder
#define __ieee754_remainderf newlib___ieee754_remainderf
#define __ieee754_sinh newlib___ieee754_sinh
#define __ieee754_sinhf newlib___ieee754_sinhf
/* Distinct from __log_data: the base 2 logarithm has a table of its own. */
#define __log2_data newlib___log2_data
#define __log2f_data newlib___log2f_data
#define acos newlib_acos
#define acosf newlib_acosf
#define acosh newlib_acosh
#define acoshf newlib_acoshf
#define asin newlib_asin
#define asinf newlib_asinf
#define asinh newlib_asinh
#define asinhf newlib_asinhf
#define atanh newlib_atanh
#define atanhf newlib_atanhf
#define cbrt newlib_cbrt
#define cbrtf newlib_cbrtf
#define cosh newlib_cosh
#define coshf newlib_coshf
#define erf newlib_erf
#define erff newlib_erff
#define exp2 newlib_exp2
#define exp2f newlib_exp2f
#define fmax newlib_fmax
#define fmaxf newlib_fmaxf
#define fmin newlib_fmin
#define fminf newlib_fminf
#define frexp newlib_frexp
#define frexpf newlib_frexpf
#define hypot newlib_hypot
#define hypotf newlib_hypotf
#define ldexp newlib_ldexp
#define ldexpf newlib_ldexpf
#define lgamma newlib_lgamma
#define lgammaf newlib_lgammaf
#define llrint newlib_llrint
#define llrintf newlib_llrintf
#ifndef llround
#define llround newlib_llround
#endif
/* Partner of the guard on llround; llroundf has neither. */
#define __fdlibm_llround newlib___fdlibm_llround
#define llroundf newlib_llroundf
#define log10 newlib_log10
#define log10f newlib_log10f
#define log2 newlib_log2
#define log2f newlib_log2f
#define logb newlib_logb
#define logbf newlib_logbf
#define lrint newlib_lrint
#define lrintf newlib_lrintf
#define lround newlib_lround
#define lroundf newlib_lroundf
#ifndef modf
#define modf newlib_modf
#endif
#define __fdlibm_modf newlib___fdlibm_modf
#ifndef modff
#define modff newlib_modff
#endif
#define __fdlibm_modff newlib___fdlibm_modff
/* Also replaces any variable or parameter called nan in a source that includes this; that does no
   harm while every use in the source is renamed alike. */
#define nan newlib_nan
#define nanf newlib_nanf
#define nearbyint newlib_nearbyint
#define nearbyintf newlib_nearbyintf
#define remainder newlib_remainder
#define remainderf newlib_remainderf
#define remquo newlib_remquo
#define remquof newlib_remquof
#define rint newlib_rint
#define rintf newlib_rintf
#define round newlib_round
#define roundf newlib_roundf
#define scalbln newlib_scalbln
#define scalblnf newlib_scalblnf
/* Traditionally a variable in which lgamma leaves the sign of gamma; shared with the host's, a
   call to one library would overwrite the sign left by the other. */
#define signgam newlib_signgam
#define sinh newlib_sinh
#define sinhf newlib_sinhf
#define tanh newlib_tanh
#define tanhf newlib_tanhf
#define tgamma newlib_tgamma
#define tgammaf newlib_tgammaf
#define trunc newlib_trunc
#define truncf newlib_truncf
#define fma newlib_fma
#define fmaf newlib_fmaf
#define nexttoward newlib_nexttoward
/* A function added to the library needs its line here, besides the declarations and the table
   entry in newlib_functions.h; otherwise it keeps its plain name and competes with the host's. */
#define nexttowardf newlib_nexttowardf

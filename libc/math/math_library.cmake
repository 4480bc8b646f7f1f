# add_math_library(NAME DIR)
#   The static library NAME of the DOS math library: our entries
#   (dos_math_entries: errno as C describes it and glibc sets it, sqrt and
#   sqrtf over the float helpers' square roots, tanf and scalbnf, fdim,
#   nexttoward, the float functions computed in double, and fma over GCC's
#   soft-fp) over the files of newlib's libm that do the rest,
#   extracted at build time from the newlib-source package's tarball into
#   DIR (DIR/math: fdlibm's functions; DIR/common: Arm's exp, exp2, log,
#   log2, pow, sinf, cosf, expf, logf and powf with their tables, newlib's
#   rounding and exact functions, and the headers,
#   which DIR/common on the include path serves), compiled against the
#   headers of newlib_include/ (which declare what <libc/math.h>
#   declares) with IEEE arithmetic throughout.  The public functions our
#   entries wrap (newlib_libm_wrapped) are built under the names
#   __fdlibm_NAME.  The DOS builds make it in CMakeLists.txt, the host
#   preset's test of it in tests/math.
set(NEWLIB_SOURCE_TARBALL /usr/src/newlib/newlib-3.3.0.tar.xz CACHE FILEPATH
    "newlib's sources, from the Debian package newlib-source")

set(newlib_libm_c_files
  # double
  math/s_sin.c math/s_cos.c math/s_tan.c
  math/k_sin.c math/k_cos.c math/k_tan.c  # their kernels on [-pi/4, pi/4]
  math/e_rem_pio2.c math/k_rem_pio2.c     # reduction by pi/2, to the largest arguments
  math/w_sincos.c                 # sincos: sin and cos, which g++ makes of the two of one argument
  math/s_atan.c math/e_atan2.c    # atan, __ieee754_atan2
  math/s_floor.c math/s_ceil.c math/s_fabs.c
  math/e_fmod.c                   # __ieee754_fmod, exact
  common/s_scalbn.c common/s_copysign.c
  common/exp.c common/exp_data.c
  common/log.c common/log_data.c
  common/pow.c common/pow_log_data.c
  common/math_err.c               # their errno and special results
  common/log2.c common/log2_data.c common/exp2.c  # Arm's, as exp and log
  math/e_hypot.c math/e_log10.c
  math/e_asin.c math/e_acos.c
  math/e_sinh.c math/e_cosh.c math/s_tanh.c
  math/s_asinh.c math/e_acosh.c math/e_atanh.c
  common/s_log1p.c common/s_expm1.c common/s_cbrt.c
  common/s_round.c common/s_lround.c common/s_llround.c common/s_trunc.c
  common/s_rint.c common/s_lrint.c common/s_llrint.c common/s_nearbyint.c
  math/s_frexp.c math/s_ldexp.c common/s_modf.c
  common/s_fmin.c common/s_fmax.c
  math/e_remainder.c common/s_remquo.c
  common/s_ilogb.c common/s_logb.c common/s_nextafter.c common/s_nan.c
  math/s_erf.c                    # erf and erfc
  math/er_lgamma.c                # __ieee754_lgamma_r, for lgamma and tgamma
  # float: fdlibm's in float, but sinf, cosf, sincosf, expf, logf and powf
  # Arm's, computed in double (tanf and scalbnf are ours, over tan and scalbn)
  common/sinf.c common/cosf.c common/sincosf.c common/sincosf_data.c
  math/sf_atan.c math/ef_atan2.c
  math/sf_floor.c math/sf_ceil.c math/sf_fabs.c
  math/ef_fmod.c
  common/sf_copysign.c
  common/sf_exp.c common/sf_exp2_data.c
  common/sf_log.c common/sf_log_data.c
  common/sf_pow.c common/sf_pow_log2_data.c
  common/math_errf.c
  common/sf_log2.c common/sf_log2_data.c common/sf_exp2.c
  math/ef_hypot.c math/ef_log10.c
  math/ef_asin.c math/ef_acos.c
  math/ef_sinh.c math/ef_cosh.c math/sf_tanh.c
  math/sf_asinh.c math/ef_acosh.c math/ef_atanh.c
  common/sf_log1p.c common/sf_expm1.c
  common/sf_round.c common/sf_lround.c common/sf_llround.c common/sf_trunc.c
  common/sf_rint.c common/sf_lrint.c common/sf_llrint.c common/sf_nearbyint.c
  math/sf_frexp.c math/sf_ldexp.c common/sf_modf.c
  common/sf_fmin.c common/sf_fmax.c
  math/ef_remainder.c common/sf_remquo.c
  common/sf_ilogb.c common/sf_logb.c common/sf_nextafter.c common/sf_nan.c
)
# Those whose public function an entry of ours wraps (with errno, mostly):
# built under the name __fdlibm_NAME.
set(newlib_libm_wrapped
  math/s_sin.c:sin math/s_cos.c:cos math/s_tan.c:tan common/s_scalbn.c:scalbn
  common/s_log1p.c:log1p common/s_expm1.c:expm1 common/s_ilogb.c:ilogb
  common/s_nextafter.c:nextafter math/s_erf.c:erfc common/s_llround.c:llround common/s_modf.c:modf
  common/sf_log1p.c:log1pf common/sf_expm1.c:expm1f common/sf_ilogb.c:ilogbf
  common/sf_nextafter.c:nextafterf common/sf_modf.c:modff)
set(newlib_libm_headers common/fdlibm.h common/math_config.h common/sincosf.h)
# fdlibm's bit-by-bit square roots, correctly rounded, extracted for the host
# test: there they stand in for the float helpers' (sqrt.c).
set(newlib_libm_square_roots math/e_sqrt.c math/ef_sqrt.c)

get_filename_component(dos_math_dir ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)
set(dos_math_entries sqrt.c fmod.c trigonometric.c atan2.c scalbn.c
  hyperbolic.c inverse_trigonometric.c logarithms.c exponentials.c hypot.c remainder.c
  next_after.c next_toward.c gamma.c differences.c fma.c rounding.c float_through_double.c)
list(TRANSFORM dos_math_entries PREPEND ${dos_math_dir}/)

function(add_math_library name dir)
  if(NOT EXISTS ${NEWLIB_SOURCE_TARBALL})
    message(FATAL_ERROR "no ${NEWLIB_SOURCE_TARBALL}: install the package newlib-source (scripts/deps)")
  endif()
  set(outputs)
  set(members)
  foreach(file ${newlib_libm_c_files} ${newlib_libm_headers} ${newlib_libm_square_roots})
    list(APPEND outputs ${dir}/${file})
    list(APPEND members "*/newlib/libm/${file}")
  endforeach()
  # The tarball's top folder is named by the packager: match any.  -m: the
  # files are as new as the extraction, so they are not extracted again.
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND tar -xJf ${NEWLIB_SOURCE_TARBALL} -C ${dir} -m --wildcards
            --transform=s,^[^/]*/newlib/libm/,, ${members}
    DEPENDS ${NEWLIB_SOURCE_TARBALL}
    COMMENT "Extracting newlib's libm sources"
    VERBATIM)
  set(c_files)
  foreach(file ${newlib_libm_c_files})
    list(APPEND c_files ${dir}/${file})
  endforeach()
  foreach(wrapped ${newlib_libm_wrapped})
    string(REPLACE ":" ";" file_and_name ${wrapped})
    list(GET file_and_name 0 file)
    list(GET file_and_name 1 function)
    set_property(SOURCE ${dir}/${file} APPEND PROPERTY COMPILE_DEFINITIONS ${function}=__fdlibm_${function})
  endforeach()
  # fma.c is built on GCC's soft-fp, as the float helpers are.
  include(${dos_math_dir}/../../libgcc/soft_fp.cmake)
  soft_fp_extract()
  set_source_files_properties(${dos_math_dir}/fma.c PROPERTIES INCLUDE_DIRECTORIES "${SOFT_FP_INCLUDE_DIRS}"
                              COMPILE_OPTIONS -w)
  add_library(${name} STATIC ${dos_math_entries} ${c_files})
  target_include_directories(${name} PRIVATE ${dos_math_dir}/newlib_include ${dir}/common
                             ${dos_math_dir}/../..)
  # No a * b + c fused into one rounding where a target could: every
  # operation rounds as the source says, the same in every build.
  target_compile_options(${name} PRIVATE -ffp-contract=off)
endfunction()

# add_math_library(NAME DIR)
#   The static library NAME of the DOS math library: our entries (sqrt.c,
#   fmod.c, trigonometric.c, atan2.c, scalbn.c: errno as C describes it,
#   sqrt and sqrtf over the float helpers' square roots, tanf and scalbnf)
#   over the files of newlib's libm that do the rest,
#   extracted at build time from the newlib-source package's tarball into
#   DIR (DIR/math: fdlibm's functions; DIR/common: Arm's exp, log, pow,
#   sinf, cosf, expf, logf and powf with their tables, and the headers,
#   which DIR/common on the include path serves), compiled against the
#   headers of newlib_include/ (which declare what <libc/math.h>
#   declares) with IEEE arithmetic throughout.  sin, cos, tan and scalbn are
#   built under the names __fdlibm_sin, __fdlibm_cos, __fdlibm_tan and
#   __fdlibm_scalbn, for our entries.  The DOS builds make it in
#   CMakeLists.txt, the host preset's test of it in tests/math.
set(NEWLIB_SOURCE_TARBALL /usr/src/newlib/newlib-3.3.0.tar.xz CACHE FILEPATH
    "newlib's sources, from the Debian package newlib-source")

set(newlib_libm_c_files
  # double
  math/s_sin.c math/s_cos.c math/s_tan.c
  math/k_sin.c math/k_cos.c math/k_tan.c  # their kernels on [-pi/4, pi/4]
  math/e_rem_pio2.c math/k_rem_pio2.c     # reduction by pi/2, to the largest arguments
  math/s_atan.c math/e_atan2.c    # atan, __ieee754_atan2
  math/s_floor.c math/s_ceil.c math/s_fabs.c
  math/e_fmod.c                   # __ieee754_fmod, exact
  common/s_scalbn.c common/s_copysign.c
  common/exp.c common/exp_data.c
  common/log.c common/log_data.c
  common/pow.c common/pow_log_data.c
  common/math_err.c               # their errno and special results
  # float: fdlibm's in float, but sinf, cosf, expf, logf and powf Arm's,
  # computed in double (tanf and scalbnf are ours, over tan and scalbn)
  common/sinf.c common/cosf.c common/sincosf_data.c
  math/sf_atan.c math/ef_atan2.c
  math/sf_floor.c math/sf_ceil.c math/sf_fabs.c
  math/ef_fmod.c
  common/sf_copysign.c
  common/sf_exp.c common/sf_exp2_data.c
  common/sf_log.c common/sf_log_data.c
  common/sf_pow.c common/sf_pow_log2_data.c
  common/math_errf.c)
set(newlib_libm_headers common/fdlibm.h common/math_config.h common/sincosf.h)
# fdlibm's bit-by-bit square roots, correctly rounded, extracted for the host
# test: there they stand in for the float helpers' (sqrt.c).
set(newlib_libm_square_roots math/e_sqrt.c math/ef_sqrt.c)

get_filename_component(dos_math_dir ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)
set(dos_math_entries sqrt.c fmod.c trigonometric.c atan2.c scalbn.c)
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
  set_source_files_properties(${dir}/math/s_sin.c PROPERTIES COMPILE_DEFINITIONS sin=__fdlibm_sin)
  set_source_files_properties(${dir}/math/s_cos.c PROPERTIES COMPILE_DEFINITIONS cos=__fdlibm_cos)
  set_source_files_properties(${dir}/math/s_tan.c PROPERTIES COMPILE_DEFINITIONS tan=__fdlibm_tan)
  set_source_files_properties(${dir}/common/s_scalbn.c PROPERTIES COMPILE_DEFINITIONS scalbn=__fdlibm_scalbn)
  add_library(${name} STATIC ${dos_math_entries} ${c_files})
  target_include_directories(${name} PRIVATE ${dos_math_dir}/newlib_include ${dir}/common
                             ${dos_math_dir}/../..)
  # No a * b + c fused into one rounding where a target could: every
  # operation rounds as the source says, the same in every build.
  target_compile_options(${name} PRIVATE -ffp-contract=off)
endfunction()

# GCC's integer helpers (libgcc2.c) for both DOS builds: the functions gcc
# calls for 64-bit division and remainders, bit counts the 386 has no
# instruction for, -ftrapv's checked arithmetic and __builtin_powi, taken
# at configure time from the GCC source SOFT_FP_TARBALL (soft_fp.cmake)
# into the build tree, never into the repository.
#
#   integer_helpers_extract()  extracts libgcc2.c, libgcc2.h and longlong.h
#                      once per build tree (again when the tarball or the
#                      list changes), writes one source per helper (libgcc2.c
#                      builds the helper whose L_NAME is defined) and sets,
#                      in the caller:
#     INTEGER_HELPERS_SOURCES       those sources;
#     INTEGER_HELPERS_INCLUDE_DIRS  libgcc2.c's folder, longlong.h's and the
#                                   config headers of libgcc2_config/.
#
# What gcc 12 emits for -m16 and -m32 code, -march=i386, -O2 and -Os:
# division and remainder of (u)int64 (__udivmoddi4 and __divmoddi4 where
# both are wanted), __ctzdi2, __ffsdi2, __popcountsi2, __popcountdi2,
# __clrsbsi2 and __clrsbdi2 (clz is BSR, a 386 instruction; bswap and
# parity are done inline), -ftrapv's __addv, __subv, __negv and __mulv
# forms, __powisf2 and __powidf2, and the float and double complex
# multiplication and division (__mulsc3, __divdc3, ...: C99's Annex G
# infinities and NaNs, which std::complex's operators follow).  The rest (shifts, multiply,
# negation, comparisons, clz, ctz, ffs and bswap of a word) gcc does inline
# for an i386 but may call on other targets' code paths: kept, as each
# costs only what a program calls.
include(${CMAKE_CURRENT_LIST_DIR}/soft_fp.cmake)

set(integer_helper_names
  divdi3 moddi3 divmoddi4 udivdi3 umoddi3 udivmoddi4
  muldi3 negdi2 lshrdi3 ashldi3 ashrdi3 cmpdi2 ucmpdi2
  clzsi2 clzdi2 ctzsi2 ctzdi2 ffssi2 ffsdi2 clrsbsi2 clrsbdi2
  popcountsi2 popcountdi2 paritysi2 paritydi2 bswapsi2 bswapdi2
  absvsi2 absvdi2 addvsi3 addvdi3 subvsi3 subvdi3 mulvsi3 mulvdi3 negvsi2 negvdi2
  powisf2 powidf2
  mulsc3 muldc3 divsc3 divdc3)

function(integer_helpers_extract)
  set(root ${CMAKE_BINARY_DIR}/libgcc2)
  set(members */libgcc/libgcc2.c */libgcc/libgcc2.h */include/longlong.h)
  gcc_source_extract(${root} "the integer helpers need GCC's libgcc2.c" "${members}" "${integer_helper_names}\n")
  # One source for each helper, libgcc2.c with its L_ name defined.
  foreach(name ${integer_helper_names})
    if(GCC_SOURCE_EXTRACTED OR NOT EXISTS ${root}/helpers/${name}.c)
      file(WRITE ${root}/helpers/${name}.c "#define L_${name}\n#include \"libgcc2.c\"\n")
    endif()
  endforeach()

  set(sources)
  foreach(name ${integer_helper_names})
    list(APPEND sources ${root}/helpers/${name}.c)
  endforeach()
  set(INTEGER_HELPERS_SOURCES ${sources} PARENT_SCOPE)
  set(INTEGER_HELPERS_INCLUDE_DIRS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/libgcc2_config ${root}/libgcc
      ${root}/include PARENT_SCOPE)
endfunction()

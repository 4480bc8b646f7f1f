# GCC's soft-fp for the float and double helpers: the files they need,
# taken at configure time from the GCC source of Debian's gcc-12-source
# package (SOFT_FP_TARBALL) into the build tree, never into the repository.
#
#   soft_fp_extract()  extracts them once per build tree (again when the
#                      tarball or the list changes) and sets, in the caller:
#     SOFT_FP_INCLUDE_DIRS   soft-fp's headers, longlong.h's folder and this
#                            folder (our sfp-machine.h), for compiling them;
#     SOFT_FP_CHOSEN         soft-fp's sources whose entry point the helpers
#                            choose between the x87 and soft-fp for: compiled
#                            with __NAME renamed soft_NAME (soft_fp.h);
#     SOFT_FP_DIRECT         those whose entry points are the helpers
#                            themselves on both paths (exact operations:
#                            negation, comparisons, int32 and float to
#                            double);
#   soft_fp_rename(SOURCES PREFIX) compiles each soft-fp source NAME.c with
#                      __NAME (and its alias) renamed PREFIXNAME.
set(SOFT_FP_TARBALL /usr/src/gcc-12/gcc-12.2.0-dfsg.tar.xz CACHE FILEPATH
    "GCC's source (Debian package gcc-12-source), where soft-fp is taken from")

set(soft_fp_chosen_names
  adddf3 muldf3 divdf3 addsf3 mulsf3 divsf3 truncdfsf2
  floatdidf floatundidf floatsisf floatunsisf floatdisf floatundisf fixdfdi fixsfdi)
set(soft_fp_direct_names
  negdf2 negsf2 eqdf2 gedf2 ledf2 unorddf2 eqsf2 gesf2 lesf2 unordsf2 floatsidf floatunsidf extendsfdf2)
# The second names soft-fp gives some of them (strong_alias).
set(soft_fp_alias_eqdf2 nedf2)
set(soft_fp_alias_gedf2 gtdf2)
set(soft_fp_alias_ledf2 ltdf2)
set(soft_fp_alias_eqsf2 nesf2)
set(soft_fp_alias_gesf2 gtsf2)
set(soft_fp_alias_lesf2 ltsf2)
set(soft_fp_headers soft-fp.h op-common.h op-1.h op-2.h op-4.h op-8.h single.h double.h)

# gcc_source_extract(ROOT WHAT MEMBERS STAMP_EXTRA)
#   The MEMBERS of GCC's source tarball (patterns, the top folder taken
#   off) under ROOT, extracted at configure time once for each set of
#   them and STAMP_EXTRA (extracted.txt records what ROOT holds); WHAT says
#   in the error what needs them.
function(gcc_source_extract root what members stamp_extra)
  set(stamp ${root}/extracted.txt)
  set(wanted "${SOFT_FP_TARBALL}\n${members}\n${stamp_extra}")
  set(have "")
  if(EXISTS ${stamp})
    file(READ ${stamp} have)
  endif()
  if(have STREQUAL wanted)
    set(GCC_SOURCE_EXTRACTED FALSE PARENT_SCOPE)
    return()
  endif()
  if(NOT EXISTS ${SOFT_FP_TARBALL})
    message(FATAL_ERROR "${SOFT_FP_TARBALL} not found: ${what} "
                        "(apt-get install gcc-12-source, or set SOFT_FP_TARBALL)")
  endif()
  message(STATUS "Extracting GCC's sources into ${root}")
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  execute_process(COMMAND tar -xJf ${SOFT_FP_TARBALL} -C ${root} --strip-components=1 --wildcards ${members}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "extracting from ${SOFT_FP_TARBALL} failed: ${errors}")
  endif()
  file(WRITE ${stamp} "${wanted}")
  set(GCC_SOURCE_EXTRACTED TRUE PARENT_SCOPE)
endfunction()

function(soft_fp_extract)
  set(root ${CMAKE_BINARY_DIR}/soft-fp)
  set(members)
  foreach(name ${soft_fp_chosen_names} ${soft_fp_direct_names})
    list(APPEND members "*/libgcc/soft-fp/${name}.c")
  endforeach()
  foreach(header ${soft_fp_headers})
    list(APPEND members "*/libgcc/soft-fp/${header}")
  endforeach()
  list(APPEND members "*/include/longlong.h")
  gcc_source_extract(${root} "the float helpers need GCC's soft-fp" "${members}" "")

  set(chosen)
  foreach(name ${soft_fp_chosen_names})
    list(APPEND chosen ${root}/libgcc/soft-fp/${name}.c)
  endforeach()
  set(direct)
  foreach(name ${soft_fp_direct_names})
    list(APPEND direct ${root}/libgcc/soft-fp/${name}.c)
  endforeach()
  set(SOFT_FP_INCLUDE_DIRS ${CMAKE_CURRENT_FUNCTION_LIST_DIR} ${root}/libgcc/soft-fp ${root}/include PARENT_SCOPE)
  set(SOFT_FP_CHOSEN ${chosen} PARENT_SCOPE)
  set(SOFT_FP_DIRECT ${direct} PARENT_SCOPE)
endfunction()

function(soft_fp_rename sources prefix)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    set(definitions __${name}=${prefix}${name})
    foreach(alias ${soft_fp_alias_${name}})
      list(APPEND definitions __${alias}=${prefix}${alias})
    endforeach()
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS ${definitions})
  endforeach()
endfunction()

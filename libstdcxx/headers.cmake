# libstdc++'s headers for the DOS builds, from the GCC source of Debian's
# gcc-12-source (SOFT_FP_TARBALL, libgcc/soft_fp.cmake): the same version
# as the g++ that compiles the programs, so that headers, compiler and
# library agree.  Taken at configure time into the build tree, never into
# the repository, and laid out as `make install` of libstdc++ lays them out:
#
#   LIBSTDCXX_INCLUDE_DIR         <vector>, <string>, the <cstdio> wrappers
#                                 of our C library, bits/, ext/, ...
#   LIBSTDCXX_TARGET_INCLUDE_DIR  bits/c++config.h (the template with our
#                                 configuration, config/dos_config.h) and
#                                 the target's headers (os_defines.h and
#                                 error_constants.h are ours; the rest are
#                                 libstdc++'s generic ones: no threads, the
#                                 "C" locale, stdio files).
#   LIBSTDCXX_SOURCE_DIR          the extracted libstdc++-v3 folder, whose
#                                 src/ and libsupc++/ the dos32 build
#                                 compiles (library.cmake).
#
# libstdcxx_headers() makes them.
include(${PROJECT_SOURCE_DIR}/libgcc/soft_fp.cmake)

function(libstdcxx_headers)
  set(root ${CMAKE_BINARY_DIR}/gcc-libstdc++)
  set(members */libstdc++-v3/include/* */libstdc++-v3/libsupc++/* */libstdc++-v3/src/*
              */libstdc++-v3/config/* */libgcc/gthr*.h */libgcc/unwind* */libgcc/config/i386/*.h
              */include/dwarf2.* */gcc/DATESTAMP */gcc/BASE-VER
              */libiberty/cp-demangle.[ch] */include/demangle.h */include/libiberty.h */include/ansidecl.h)
  gcc_source_extract(${root} "the C++ library is built from libstdc++'s sources" "${members}" "")
  set(source ${root}/libstdc++-v3)
  set(include ${CMAKE_BINARY_DIR}/libstdcxx/include)
  set(target ${include}/i386-dos)
  set(stamp ${include}/made.txt)
  set(wanted "")
  file(GLOB ours ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/config/* ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  foreach(file ${ours})
    file(SHA1 ${file} hash)
    string(APPEND wanted " ${hash}")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ours})
  set(have "")
  if(EXISTS ${stamp})
    file(READ ${stamp} have)
  endif()
  if(GCC_SOURCE_EXTRACTED OR NOT have STREQUAL wanted)
    message(STATUS "Laying out libstdc++'s headers in ${include}")
    file(REMOVE_RECURSE ${include})
    # The standard headers, then the C headers' wrappers (c_global), the
    # internal folders, and libsupc++'s part.
    file(GLOB std_headers ${source}/include/std/* ${source}/include/c_global/*)
    file(COPY ${std_headers} DESTINATION ${include})
    foreach(folder bits backward debug decimal experimental ext parallel pstl tr1 tr2)
      file(COPY ${source}/include/${folder} DESTINATION ${include})
    endforeach()
    file(COPY ${source}/libsupc++/compare ${source}/libsupc++/exception ${source}/libsupc++/initializer_list
              ${source}/libsupc++/new ${source}/libsupc++/typeinfo ${source}/libsupc++/cxxabi.h
              ${source}/include/c_compatibility/math.h ${source}/include/c_compatibility/stdlib.h
         DESTINATION ${include})
    foreach(header atomic_lockfree_defines.h cxxabi_forced.h cxxabi_init_exception.h exception.h
                   exception_defines.h exception_ptr.h hash_bytes.h nested_exception.h)
      file(COPY ${source}/libsupc++/${header} DESTINATION ${include}/bits)
    endforeach()
    file(COPY ${source}/config/cpu/generic/opt/ext/opt_random.h DESTINATION ${include}/ext)

    # The target's headers, as configure picks them for a generic CPU and
    # OS, with our os_defines.h.
    set(config ${source}/config)
    set(pairs
      cpu/generic/atomic_word.h:atomic_word.h cpu/generic/cpu_defines.h:cpu_defines.h
      cpu/generic/cxxabi_tweaks.h:cxxabi_tweaks.h cpu/generic/opt/bits/opt_random.h:opt_random.h
      allocator/new_allocator_base.h:c++allocator.h io/basic_file_stdio.h:basic_file.h
      io/c_io_stdio.h:c++io.h locale/generic/c_locale.h:c++locale.h
      locale/generic/messages_members.h:messages_members.h locale/generic/time_members.h:time_members.h
      os/generic/ctype_base.h:ctype_base.h os/generic/ctype_inline.h:ctype_inline.h
)
    foreach(pair ${pairs})
      string(REPLACE ":" ";" pair ${pair})
      list(GET pair 0 from)
      list(GET pair 1 to)
      configure_file(${config}/${from} ${target}/bits/${to} COPYONLY)
    endforeach()
    foreach(header os_defines.h error_constants.h)
      configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/config/${header} ${target}/bits/${header} COPYONLY)
    endforeach()
    foreach(header stdc++.h stdtr1c++.h extc++.h)
      configure_file(${source}/include/precompiled/${header} ${target}/bits/${header} COPYONLY)
    endforeach()
    # gthr.h and gthr-single.h renamed into libstdc++'s namespace of
    # macros, as its Makefile does, and the single-threaded model as the
    # default.
    file(READ ${root}/libgcc/gthr.h gthr)
    string(REGEX REPLACE "\n#include \"([a-z-]+\\.h)\"" "\n#include <bits/\\1>" gthr "${gthr}")
    foreach(name GCC_GTHR_H GTHREAD_USE_WEAK SUPPORTS_WEAK HIDE_EXPORTS)
      string(REPLACE "${name}" "_GLIBCXX_${name}" gthr "${gthr}")
    endforeach()
    string(REPLACE "_GLIBCXX_SUPPORTS_WEAK" "__GXX_WEAK__" gthr "${gthr}")
    file(WRITE ${target}/bits/gthr.h "${gthr}")
    file(READ ${root}/libgcc/gthr-single.h single)
    string(REPLACE "UNUSED" "_GLIBCXX_UNUSED" single "${single}")
    string(REPLACE "GCC_GTHR_SINGLE_H" "_GLIBCXX_GCC_GTHR_SINGLE_H" single "${single}")
    file(WRITE ${target}/bits/gthr-single.h "${single}")
    file(WRITE ${target}/bits/gthr-default.h "${single}")

    # c++config.h: the template with the facts its Makefile fills in
    # (date, release, the ABI choices), then our configuration.
    file(READ ${root}/gcc/DATESTAMP date)
    file(READ ${root}/gcc/BASE-VER version)
    string(STRIP "${date}" date)
    string(REGEX MATCH "^[0-9]+" release "${version}")
    file(READ ${source}/include/bits/c++config template)
    set(fills
      "define __GLIBCXX__|define __GLIBCXX__ ${date}"
      "define _GLIBCXX_RELEASE|define _GLIBCXX_RELEASE ${release}"
      "define _GLIBCXX_INLINE_VERSION|define _GLIBCXX_INLINE_VERSION 0"
      "define _GLIBCXX_HAVE_ATTRIBUTE_VISIBILITY|define _GLIBCXX_HAVE_ATTRIBUTE_VISIBILITY 1"
      "define _GLIBCXX_EXTERN_TEMPLATE\n|define _GLIBCXX_EXTERN_TEMPLATE 1\n"
      "define _GLIBCXX_USE_DUAL_ABI|define _GLIBCXX_USE_DUAL_ABI 0"
      "define _GLIBCXX_USE_CXX11_ABI\n|define _GLIBCXX_USE_CXX11_ABI 1\n"
      "define _GLIBCXX_USE_ALLOCATOR_NEW|define _GLIBCXX_USE_ALLOCATOR_NEW 1"
      "define _GLIBCXX_USE_FLOAT128|undef _GLIBCXX_USE_FLOAT128")
    foreach(fill ${fills})
      string(REPLACE "|" ";" fill "${fill}")
      list(GET fill 0 from)
      list(LENGTH fill n)
      set(to "")
      if(n GREATER 1)
        list(GET fill 1 to)
      endif()
      string(FIND "${template}" "${from}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "libstdc++'s bits/c++config lacks '${from}'")
      endif()
      string(REPLACE "${from}" "${to}" template "${template}")
    endforeach()
    file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/config/dos_config.h ours)
    file(WRITE ${target}/bits/c++config.h "${template}\n${ours}\n#endif // _GLIBCXX_CXX_CONFIG_H\n")
    file(WRITE ${stamp} "${wanted}")
  endif()
  set(LIBSTDCXX_INCLUDE_DIR ${include} PARENT_SCOPE)
  set(LIBSTDCXX_TARGET_INCLUDE_DIR ${target} PARENT_SCOPE)
  set(LIBSTDCXX_SOURCE_DIR ${source} PARENT_SCOPE)
  set(LIBSTDCXX_GCC_DIR ${root} PARENT_SCOPE)
endfunction()

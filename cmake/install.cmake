# `cmake --install` of a build: the static libraries, the public headers,
# add_dos_program(), and for a DOS build what its toolchain needs to link
# programs (toolchain files, linker script, and the sources each link
# assembles: a .COM's name object, an .EXE's loader and DPMI host), under
# share/gfx13 in the same layout as this repository.  Another project then
# uses it with
#   cmake -DCMAKE_PREFIX_PATH=PREFIX [--toolchain PREFIX/share/gfx13/cmake/dos16.cmake] ...
#   find_package(gfx13 REQUIRED)
#   add_dos_program(hello hello.c)
include(GNUInstallDirs)
set(gfx13_share ${CMAKE_INSTALL_DATADIR}/gfx13)

set(gfx13_libraries gfx platform platform_model gfx_freestanding)
if(TARGET dos_libc)  # a DOS build: the C library, float and integer helpers, math library and system layer
  list(APPEND gfx13_libraries dos_libc dos_float dos_integer dos_math dos_system)
endif()
if(TARGET dos_startup)  # the start-up, which every program links first
  list(APPEND gfx13_libraries dos_startup)
endif()
if(TARGET dos_cxx_reports)  # the C++ library (libstdcxx/): what programs without exceptions link,
  list(APPEND gfx13_libraries dos_cxx_reports)
endif()
if(TARGET dos_libstdcxx)  # ... and libstdc++ with its unwinder
  list(APPEND gfx13_libraries dos_libstdcxx dos_unwind)
endif()
if(TARGET gdb_stub)  # the gdb stub, for add_dos_program(... GDB_STUB)
  list(APPEND gfx13_libraries gdb_stub)
  install(FILES ${PROJECT_SOURCE_DIR}/debug/gdb_stub/gdb_stub.h
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/debug/gdb_stub)
endif()
install(TARGETS ${gfx13_libraries} EXPORT gfx13
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT gfx13 NAMESPACE gfx13:: FILE gfx13Targets.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/gfx13)

install(FILES ${PROJECT_SOURCE_DIR}/gfx/gfx.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gfx)
install(FILES ${PROJECT_SOURCE_DIR}/gfx/sound.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gfx)
install(FILES ${PROJECT_SOURCE_DIR}/gfx/font8x8.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gfx)
install(FILES ${PROJECT_SOURCE_DIR}/gfx/sound_files.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gfx)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/include/platform DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/${PLATFORM_BINDING}/include/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/gfx13Config.cmake
"# The gfx13 library, built for the ${PLATFORM_BINDING} binding.
include(\${CMAKE_CURRENT_LIST_DIR}/gfx13Targets.cmake)
set(GFX13_BINDING ${PLATFORM_BINDING})
set(GFX13_16BIT ${PLATFORM_16BIT})
include(\${CMAKE_CURRENT_LIST_DIR}/gfx_program.cmake)
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gfx13Config.cmake ${PROJECT_SOURCE_DIR}/cmake/gfx_program.cmake
              ${PROJECT_SOURCE_DIR}/cmake/symbol_table.cmake ${PROJECT_SOURCE_DIR}/cmake/symbol_table.py
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/gfx13)

# Build support of the DOS bindings, laid out as in the source tree so that
# the toolchain files find it relative to themselves.
if(PLATFORM_BINDING MATCHES "^dos")
  # The C library's standard headers, where the toolchain files look.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/libc/include DESTINATION ${gfx13_share}/libc)
  # The notices that go with every program linking the math library,
  install(FILES ${PROJECT_SOURCE_DIR}/libc/math/NOTICE DESTINATION ${CMAKE_INSTALL_DOCDIR}
          RENAME math-NOTICE)
  # ... and those of the C library's string and sorting functions.
  install(FILES ${PROJECT_SOURCE_DIR}/libc/NOTICE DESTINATION ${CMAKE_INSTALL_DOCDIR}
          RENAME libc-NOTICE)
  install(FILES ${PROJECT_SOURCE_DIR}/platform/dos/program_name.asm
                ${PROJECT_SOURCE_DIR}/platform/dos/program_name.cmake
          DESTINATION ${gfx13_share}/platform/dos)
endif()
if(PLATFORM_BINDING STREQUAL "dos16")
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/dos16.cmake ${PROJECT_SOURCE_DIR}/cmake/dos_toolchain.cmake
          DESTINATION ${gfx13_share}/cmake)
  install(FILES ${PROJECT_SOURCE_DIR}/platform/dos16/com.ld ${PROJECT_SOURCE_DIR}/platform/dos16/com_report.cmake
          DESTINATION ${gfx13_share}/platform/dos16)
elseif(PLATFORM_BINDING STREQUAL "dos32")
  # The link wraps each image in the loader and DPMI host, assembled from
  # their sources with the numbers of the headers they share.
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/dos32.cmake ${PROJECT_SOURCE_DIR}/cmake/dos_toolchain.cmake
                ${PROJECT_SOURCE_DIR}/cmake/nasm_includes.cmake
          DESTINATION ${gfx13_share}/cmake)
  install(FILES
    ${PROJECT_SOURCE_DIR}/platform/dos32/image.ld
    ${PROJECT_SOURCE_DIR}/platform/dos32/make_exe.cmake
    DESTINATION ${gfx13_share}/platform/dos32)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/dos32/stub DESTINATION ${gfx13_share}/platform/dos32)
  # The resident DPMI host, for running the programs on it.
  install(FILES ${DOS32_DPMIRES} DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/dos32/include/dos32
          DESTINATION ${gfx13_share}/platform/dos32/include)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/include/platform/pc
          DESTINATION ${gfx13_share}/platform/include/platform)
endif()

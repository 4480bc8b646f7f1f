include(${CMAKE_CURRENT_LIST_DIR}/symbol_table.cmake)

# add_dos_startup(TARGET [ARGUMENTS]): in a DOS build, the program TARGET
# links the start-up first (the entry DOS jumps to, then main and exit),
# and with it the C library it calls; with ARGUMENTS, also the start-up's
# command line (dos_arguments), which gives main argc and argv.
function(add_dos_startup target)
  if(TARGET dos_startup)
    target_link_libraries(${target} PRIVATE dos_startup)
  elseif(TARGET gfx13::dos_startup)
    target_link_libraries(${target} PRIVATE gfx13::dos_startup)
  else()
    return()
  endif()
  if(ARGN STREQUAL "ARGUMENTS")
    target_link_options(${target} PRIVATE --undefined=dos_arguments)
  elseif(ARGN)
    message(FATAL_ERROR "add_dos_startup(${target}): unknown arguments ${ARGN}")
  endif()
endfunction()

# dos_link_cxx_library(TARGET): the C++ library a DOS program links, chosen
# once its directory is processed (add_dos_program defers it), when all it
# links is known: libstdc++ with the unwinder (dos_libstdcxx) for C++ with
# exceptions, the dos32 build's default; else only the reports of
# libstdc++'s headers' errors (dos_cxx_reports), for a program built
# without exceptions (NO_EXCEPTIONS, the 16-bit build, or linking
# gfx_freestanding), which keeps the C library's new and today's sizes.
function(dos_link_cxx_library target)
  get_target_property(no_exceptions ${target} DOS_NO_EXCEPTIONS)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(NOT DOS_CXX_EXCEPTIONS OR "gfx_freestanding" IN_LIST links OR "gfx13::gfx_freestanding" IN_LIST links)
    set(no_exceptions ON)
  endif()
  if(no_exceptions)
    set(library dos_cxx_reports)
  else()
    set(library dos_libstdcxx)
  endif()
  if(TARGET ${library})
    target_link_libraries(${target} PRIVATE ${library})
  elseif(TARGET gfx13::${library})
    target_link_libraries(${target} PRIVATE gfx13::${library})
  endif()
endfunction()

# add_dos_program(NAME [DOS_NAME STEM] [ARGUMENTS] [STACK BYTES] [NO_EXCEPTIONS]
#                 [SYMBOLS | NO_SYMBOLS] [GDB_STUB] SOURCES...)
#
# Builds a program on the library for the binding this build was configured
# for (GFX13_BINDING):
#   host    a Linux program NAME on the simulated PC;
#   dos16   a real-mode DOS program STEM16.COM;
#   dos32   a 32-bit DPMI DOS program STEM32.EXE.
# STEM defaults to NAME in capitals, cut to six characters (DOS names are
# 8.3).  The sources may be C or C++; they include <gfx/gfx.h>, and
# the standard C headers.  With ARGUMENTS, main gets argc and argv from the
# DOS command line; without, a DOS build's main gets argc 0 and an argv of
# only the null pointer, and the program leaves their code out.  STACK
# sets a dos32 program's stack, a multiple of 16 (64 KB without it); an
# overflow ends the program with "stack overflow" (platform/dos32/image.ld).
# C++ has exceptions and RTTI in the 32-bit build (libstdc++,
# docs/cxx-library.md); NO_EXCEPTIONS builds the program without them, as
# the 16-bit build always does, at the sizes of C++ without its library.
# SYMBOLS (the default of Debug builds; NO_SYMBOLS turns it off) embeds the
# functions' names, for fault reports that name the place and its callers
# (cmake/symbol_table.cmake).
# GDB_STUB links the gdb stub (docs/debugging.md) into a DOS build.
function(add_dos_program name)
  cmake_parse_arguments(arg "ARGUMENTS;NO_EXCEPTIONS;SYMBOLS;NO_SYMBOLS;GDB_STUB" "DOS_NAME;STACK" "" ${ARGN})
  if(NOT arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_dos_program(${name}): no sources")
  endif()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  if(arg_ARGUMENTS)
    add_dos_startup(${name} ARGUMENTS)
  else()
    add_dos_startup(${name})
  endif()
  if(TARGET gfx)
    target_link_libraries(${name} PRIVATE gfx)
  else()
    target_link_libraries(${name} PRIVATE gfx13::gfx)
  endif()
  if(arg_GDB_STUB AND NOT GFX13_BINDING STREQUAL "host")
    target_link_libraries(${name} PRIVATE $<IF:$<TARGET_EXISTS:gdb_stub>,gdb_stub,gfx13::gdb_stub>)
    target_link_options(${name} PRIVATE --undefined=gdb_stub_wait)
  endif()
  # The stack a dos32 program asked for (dos16's is the top of its segment).
  if(arg_STACK AND GFX13_BINDING STREQUAL "dos32")
    target_link_options(${name} PRIVATE --defsym=STACK_BYTES=${arg_STACK})
  endif()
  if(NOT GFX13_BINDING STREQUAL "host")
    if(arg_NO_EXCEPTIONS)
      set_target_properties(${name} PROPERTIES DOS_NO_EXCEPTIONS ON)
      target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
    endif()
    # (A deferred call's arguments are read when it runs: the name is
    # written into it now.)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL dos_link_cxx_library [[${name}]])")
    if(arg_SYMBOLS OR (CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT arg_NO_SYMBOLS))
      dos_embed_function_names(${name})
    endif()
  endif()
  # The platform libraries are C++, whatever the program is written in.
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)

  if(arg_DOS_NAME)
    set(stem ${arg_DOS_NAME})
  else()
    string(TOUPPER ${name} stem)
    string(SUBSTRING ${stem} 0 6 stem)
  endif()
  if(GFX13_BINDING STREQUAL "dos16")
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${stem}16 SUFFIX .COM)
  elseif(GFX13_BINDING STREQUAL "dos32")
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${stem}32 SUFFIX .EXE)
  elseif(NOT GFX13_BINDING STREQUAL "host")
    message(FATAL_ERROR "add_dos_program: unknown binding ${GFX13_BINDING}")
  endif()
endfunction()

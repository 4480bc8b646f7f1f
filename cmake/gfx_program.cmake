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

# add_dos_program(NAME [DOS_NAME STEM] [ARGUMENTS] [STACK BYTES] SOURCES...)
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
function(add_dos_program name)
  cmake_parse_arguments(arg "ARGUMENTS" "DOS_NAME;STACK" "" ${ARGN})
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
  # The stack a dos32 program asked for (dos16's is the top of its segment).
  if(arg_STACK AND GFX13_BINDING STREQUAL "dos32")
    target_link_options(${name} PRIVATE --defsym=STACK_BYTES=${arg_STACK})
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

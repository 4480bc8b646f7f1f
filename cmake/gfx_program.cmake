# add_dos_program(NAME [DOS_NAME STEM] SOURCES...)
#
# Builds a program on the library for the binding this build was configured
# for (GFX13_BINDING):
#   host    a Linux program NAME on the simulated PC;
#   dos16   a real-mode DOS program STEM16.COM;
#   dos32   a 32-bit DPMI DOS program STEM32.EXE.
# STEM defaults to NAME in capitals, cut to six characters (DOS names are
# 8.3).  The sources may be C or C++; they include <gfx/gfx.h>, and
# the standard C headers.
function(add_dos_program name)
  cmake_parse_arguments(arg "" "DOS_NAME" "" ${ARGN})
  if(NOT arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_dos_program(${name}): no sources")
  endif()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  if(TARGET gfx)
    target_link_libraries(${name} PRIVATE gfx)
  else()
    target_link_libraries(${name} PRIVATE gfx13::gfx)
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

# The numbers of C headers as nasm %defines, so that the assembly uses the
# names the C side defines once: every header NAME.h becomes NAME.inc in
# OUTPUT_DIR, holding the header's "#define NAME NUMBER" lines (NUMBER
# decimal or 0x hex, with an optional U/L suffix; expressions are left out).
#
#   cmake -DOUTPUT_DIR=dir [-DHEADERS="a.h;b.h"] -P nasm_includes.cmake
# or include() it with OUTPUT_DIR (and HEADERS) set.  Without HEADERS it
# converts the PC's facts, every header of platform/include/platform/pc/
# (found beside this file, in the source tree and in an installed build).
if(NOT DEFINED OUTPUT_DIR)
  message(FATAL_ERROR "usage: cmake -DOUTPUT_DIR=dir [-DHEADERS=headers] -P nasm_includes.cmake")
endif()
if(NOT DEFINED HEADERS)
  file(GLOB HEADERS ${CMAKE_CURRENT_LIST_DIR}/../platform/include/platform/pc/*.h)
endif()

set(number_define "^#define[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+(0[xX][0-9A-Fa-f]+|[0-9]+)[uUlL]*([ \t].*)?$")
file(MAKE_DIRECTORY ${OUTPUT_DIR})
foreach(header IN LISTS HEADERS)
  get_filename_component(name "${header}" NAME_WE)
  get_filename_component(header_name "${header}" NAME)
  file(STRINGS "${header}" lines REGEX "^#define")
  set(text "; Generated from ${header_name}: its numeric #defines.\n")
  foreach(line IN LISTS lines)
    if(line MATCHES "${number_define}")
      string(APPEND text "%define ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
    endif()
  endforeach()
  file(WRITE "${OUTPUT_DIR}/${name}.inc" "${text}")
endforeach()

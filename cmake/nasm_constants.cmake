# Turns the plain numeric #defines of a C header into nasm %defines, so that
# assembly sources use the names the C side defines once.
#   cmake -DINPUT=pc.h -DOUTPUT=pc.inc -P nasm_constants.cmake
# Only lines "#define NAME NUMBER [comment]" are taken (NUMBER decimal or
# 0x hex, with an optional U/L suffix); expressions are left out.
if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "usage: cmake -DINPUT=header -DOUTPUT=include -P nasm_constants.cmake")
endif()

set(number_define "^#define[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+(0[xX][0-9A-Fa-f]+|[0-9]+)[uUlL]*([ \t].*)?$")
file(STRINGS "${INPUT}" lines REGEX "^#define")
get_filename_component(header_name "${INPUT}" NAME)
set(text "; Generated from ${header_name}: its numeric #defines.\n")
foreach(line IN LISTS lines)
  if(line MATCHES "${number_define}")
    string(APPEND text "%define ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
  endif()
endforeach()

file(WRITE "${OUTPUT}" "${text}")

# The numbers of the C headers the assembly shares, as nasm %defines in
# OUTPUT_DIR: pc.inc (platform/pc.h), dos.inc (dos32/pc_dos.h) and
# dpmi.inc (dos32/dpmi.h).
#   cmake -DROOT=<source root> -DOUTPUT_DIR=<dir> -P nasm_includes.cmake
# or include() it with ROOT and OUTPUT_DIR set.
foreach(var ROOT OUTPUT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "nasm_includes.cmake: ${var} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${OUTPUT_DIR})
foreach(pair "platform/include/platform/pc.h=pc.inc"
             "platform/dos32/include/dos32/pc_dos.h=dos.inc"
             "platform/dos32/include/dos32/dpmi.h=dpmi.inc")
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 header)
  list(GET pair 1 include)
  execute_process(COMMAND ${CMAKE_COMMAND} -DINPUT=${ROOT}/${header} -DOUTPUT=${OUTPUT_DIR}/${include}
                          -P ${ROOT}/cmake/nasm_constants.cmake
                  RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "cannot generate ${include} from ${header}")
  endif()
endforeach()

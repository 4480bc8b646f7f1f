# Assembles the name object of a DOS program being linked: TARGET.name.o,
# which defines program_name (TARGET's name without extension, in capitals)
# for the messages of the start-up and the runtime.  The first step of the
# link rules of cmake/dos16.cmake and cmake/dos32.cmake.
#   cmake -DTARGET=PROGRAM.COM|PROGRAM.EXE -DNASM=nasm -P program_name.cmake
foreach(var TARGET NASM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "program_name.cmake: ${var} is not set")
  endif()
endforeach()
get_filename_component(name ${TARGET} NAME_WE)
string(TOUPPER ${name} name)
execute_process(COMMAND ${NASM} -f elf32 -w+all -w+error "-DPROGRAM_NAME=\"${name}\""
                        -o ${TARGET}.name.o ${CMAKE_CURRENT_LIST_DIR}/program_name.asm
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "nasm failed on the name object of ${TARGET}")
endif()

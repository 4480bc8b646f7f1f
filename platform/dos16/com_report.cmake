# The last step of every .COM link (cmake/dos16.cmake): one line saying how
# much of the 64 KB segment is left for the heap, so that a program that
# links but would die at its first malloc, new or fopen is seen at once.
#   cmake -DELF=PROGRAM.COM.elf -DCOM=PROGRAM.COM -DNM=nm -P com_report.cmake
# The heap runs from the end of .bss up to STACK_BYTES below the SP main is
# called with: COM_INITIAL_SP when DOS gives the program 64 KB or more
# (platform/dos16/heap_memory.cpp), minus the 4-byte alignment.
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} ${ELF} failed")
endif()
foreach(name bss_end stack_limit COM_INITIAL_SP)
  if(NOT symbols MATCHES "([0-9a-fA-F]+) [A-Za-z] ${name}\n")
    message(FATAL_ERROR "${ELF} has no symbol ${name}")
  endif()
  math(EXPR ${name} "0x${CMAKE_MATCH_1}")
endforeach()
math(EXPR stack_bytes "${stack_limit} - ${bss_end}")
math(EXPR heap_bytes "(${COM_INITIAL_SP} & 0xFFFC) - ${stack_limit}")
file(SIZE ${COM} com_bytes)
get_filename_component(name ${COM} NAME)
math(EXPR heap_kb "${heap_bytes} / 1024")
math(EXPR stack_kb "${stack_bytes} / 1024")
message("${name}: ${com_bytes} bytes; ${heap_bytes} bytes (${heap_kb} KB) left for the heap beside a ${stack_kb} KB stack")

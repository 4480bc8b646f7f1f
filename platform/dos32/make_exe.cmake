# Makes a 32-bit DOS program: the flat image (IMAGE, or the loaded bytes of
# ELF) inside the real-mode loader and DPMI host of stub/, as the MZ
# executable EXE.  Its messages start with EXE's name, without extension,
# in capitals.
#   cmake -DELF=x.elf|-DIMAGE=x.bin -DEXE=NAME.EXE -DROOT=<source root>
#         -DOBJCOPY=objcopy -DNASM=nasm -P make_exe.cmake
foreach(var EXE ROOT NASM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_exe.cmake: ${var} is not set")
  endif()
endforeach()
set(stub ${ROOT}/platform/dos32/stub)

if(DEFINED ELF)
  set(IMAGE ${EXE}.bin)
  execute_process(COMMAND ${OBJCOPY} -O binary ${ELF} ${IMAGE} RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "objcopy failed on ${ELF}")
  endif()
elseif(NOT DEFINED IMAGE)
  message(FATAL_ERROR "make_exe.cmake: give ELF or IMAGE")
endif()

# The PC's facts and the image header for the assembly, next to the
# program.
set(OUTPUT_DIR ${EXE}.inc)
include(${ROOT}/cmake/nasm_includes.cmake)
set(HEADERS ${ROOT}/platform/dos32/include/dos32/image.h)
include(${ROOT}/cmake/nasm_includes.cmake)
set(include_dir ${OUTPUT_DIR})

get_filename_component(name ${EXE} NAME_WE)
string(TOUPPER ${name} name)
execute_process(COMMAND ${NASM} -f bin -w+all -w+error -I ${include_dir}/ -I ${stub}/
                        "-DIMAGE_FILE=\"${IMAGE}\"" "-DPROGRAM_NAME=\"${name}\""
                        -o ${EXE} ${stub}/loader.asm
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "nasm failed on the loader of ${EXE}")
endif()

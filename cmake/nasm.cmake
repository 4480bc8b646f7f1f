# The nasm rules of the DOS builds, written once.
#
#   nasm_includes(VAR DIR HEADERS...)
#       generates DIR/NAME.inc from each NAME.h (cmake/nasm_includes.cmake)
#       and sets VAR to the generated files.
#   NASM_PC_HEADERS, NASM_PC_INCLUDE_DIR, NASM_PC_INCLUDES
#       the PC's facts (platform/include/platform/pc/*.h) and the nasm
#       includes generated from them once for this build.
#   nasm_assemble(OUTPUT FILE SOURCE SRC [FORMAT elf32|bin]
#                 [INCLUDE_DIRS DIRS...] [DEPENDS FILES...] [FLAGS ARGS...])
#       assembles SRC with every warning an error, the PC's facts and DIRS
#       on the include path; reassembled when SRC, a generated include or
#       one of FILES changes.
#   target_nasm_sources(TARGET SOURCES... [INCLUDE_DIRS DIRS...] [DEPENDS FILES...])
#       assembles each source as an ELF object of TARGET, which may belong
#       to another directory.
if(NOT DOS_NASM)
  message(FATAL_ERROR "nasm.cmake: configure with a DOS toolchain file (it finds nasm)")
endif()

function(nasm_includes var dir)
  set(outputs)
  foreach(header ${ARGN})
    get_filename_component(name ${header} NAME_WE)
    list(APPEND outputs ${dir}/${name}.inc)
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT_DIR=${dir} "-DHEADERS=${ARGN}"
            -P ${PROJECT_SOURCE_DIR}/cmake/nasm_includes.cmake
    DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/nasm_includes.cmake
    COMMENT "Generating nasm includes in ${dir}"
    VERBATIM)
  set(${var} ${outputs} PARENT_SCOPE)
endfunction()

file(GLOB NASM_PC_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/include/platform/pc/*.h)
set(NASM_PC_INCLUDE_DIR ${PROJECT_BINARY_DIR}/nasm)
nasm_includes(NASM_PC_INCLUDES ${NASM_PC_INCLUDE_DIR} ${NASM_PC_HEADERS})
add_custom_target(nasm_pc_includes DEPENDS ${NASM_PC_INCLUDES})

function(nasm_assemble)
  cmake_parse_arguments(arg "" "OUTPUT;SOURCE;FORMAT" "INCLUDE_DIRS;DEPENDS;FLAGS" ${ARGN})
  if(NOT arg_FORMAT)
    set(arg_FORMAT elf32)
  endif()
  get_filename_component(source ${arg_SOURCE} ABSOLUTE)
  get_filename_component(source_dir ${source} DIRECTORY)
  set(include_flags -I ${NASM_PC_INCLUDE_DIR}/ -I ${source_dir}/)
  foreach(dir ${arg_INCLUDE_DIRS})
    list(APPEND include_flags -I ${dir}/)
  endforeach()
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${arg_OUTPUT}
    COMMAND ${DOS_NASM} -f ${arg_FORMAT} -w+all -w+error ${include_flags} ${arg_FLAGS}
            -o ${arg_OUTPUT} ${source}
    DEPENDS ${source} ${NASM_PC_INCLUDES} ${arg_DEPENDS}
    COMMENT "Assembling ${name}"
    VERBATIM)
endfunction()

# The objects are made by commands of the calling directory; when TARGET
# belongs to another, a target here runs them and TARGET waits for it.
function(target_nasm_sources target)
  cmake_parse_arguments(arg "" "" "INCLUDE_DIRS;DEPENDS" ${ARGN})
  set(driver ${target}_nasm_objects)
  if(NOT TARGET ${driver})
    add_custom_target(${driver})
    add_dependencies(${target} ${driver})
  endif()
  foreach(source ${arg_UNPARSED_ARGUMENTS})
    get_filename_component(name ${source} NAME_WE)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}.o)
    nasm_assemble(OUTPUT ${object} SOURCE ${source}
                  INCLUDE_DIRS ${arg_INCLUDE_DIRS} DEPENDS ${arg_DEPENDS})
    set_source_files_properties(${object} TARGET_DIRECTORY ${target}
      PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    target_sources(${target} PRIVATE ${object})
    set_property(TARGET ${driver} APPEND PROPERTY SOURCES ${object})
  endforeach()
endfunction()

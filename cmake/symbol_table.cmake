# dos_embed_function_names(TARGET): the DOS program TARGET carries the names
# of its functions (add_dos_program's SYMBOLS, the default of Debug builds),
# and its fault reports, abort and assert name the place and its callers
# (platform/dos/fault_names.cpp, docs/debugging.md).  Each command of its
# link runs under symbol_table.py, which links the ELF file a second time
# with the table of the first link's functions; the program's own code
# keeps its frame pointers for the callers' list, and its line tables in
# the ELF file for tools/symbolize (-g: the same code); the start-up's hook
# of the faults (dos_fault_names_start) and the lines' maker
# (dos_fault_trace) come with the table.
set(DOS_SYMBOL_TABLE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/symbol_table.py)
function(dos_embed_function_names target)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  if(GFX13_BINDING STREQUAL "dos16")
    set(width 2)
  else()
    set(width 4)
  endif()
  set_target_properties(${target} PROPERTIES RULE_LAUNCH_LINK
    "${Python3_EXECUTABLE} ${DOS_SYMBOL_TABLE_SCRIPT} --nm ${DOS_NM} --nasm ${DOS_NASM} --width ${width} --")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${DOS_SYMBOL_TABLE_SCRIPT})
  target_link_options(${target} PRIVATE --undefined=dos_fault_names_start --undefined=dos_fault_trace)
  target_compile_options(${target} PRIVATE -fno-omit-frame-pointer -g)
endfunction()

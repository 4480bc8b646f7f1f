# GCC's unwinder for the 32-bit DOS build (dos_unwind): the table-driven
# (DWARF 2) unwinding under C++ exceptions, unwind-dw2.c, unwind-dw2-fde.c
# and unwind-c.c (the personality of C code compiled with -fexceptions),
# taken at configure time from the GCC source SOFT_FP_TARBALL
# (soft_fp.cmake) into the build tree, never into the repository, and
# built as libgcc builds them: -fbuilding-libgcc, -fexceptions (the
# unwinder steps through its own frames by their tables), with our
# unwind_config/ for the target headers libgcc's configure would make.
#
# The program's frame tables are its .eh_frame sections, which image.ld
# gathers after __EH_FRAME_BEGIN__; frame_tables.c registers them at the
# first look-up of a frame, so that a program that never throws pays
# nothing at start-up.
include(${CMAKE_CURRENT_LIST_DIR}/soft_fp.cmake)

set(unwind_root ${CMAKE_BINARY_DIR}/unwind)
gcc_source_extract(${unwind_root} "the C++ exceptions need GCC's unwinder"
  "*/libgcc/unwind-dw2.c;*/libgcc/unwind-dw2-fde.c;*/libgcc/unwind-c.c;*/libgcc/unwind.inc;*/libgcc/unwind-pe.h;*/libgcc/unwind-dw2-fde.h;*/libgcc/unwind-dw2.h;*/libgcc/unwind-generic.h;*/libgcc/gthr.h;*/libgcc/gthr-single.h;*/include/dwarf2.h;*/include/dwarf2.def"
  "")
# unwind.h is unwind-generic.h, as libgcc's configure links it.
configure_file(${unwind_root}/libgcc/unwind-generic.h ${unwind_root}/generated/unwind.h COPYONLY)

set(unwind_sources ${unwind_root}/libgcc/unwind-dw2.c ${unwind_root}/libgcc/unwind-c.c)
add_library(dos_unwind STATIC
  frame_tables.c   # the program's .eh_frame, registered at the first look-up, with unwind-dw2-fde.c
  ${unwind_sources})
set(unwind_includes ${CMAKE_CURRENT_LIST_DIR}/unwind_config ${unwind_root}/generated ${unwind_root}/libgcc
                    ${unwind_root}/include)
target_include_directories(dos_unwind PRIVATE ${unwind_includes})
target_compile_options(dos_unwind PRIVATE -fbuilding-libgcc -fexceptions -fno-omit-frame-pointer)
target_compile_definitions(dos_unwind PRIVATE IN_LIBGCC2)
# GCC's sources as they come, without our warnings.
set_source_files_properties(${unwind_sources} frame_tables.c PROPERTIES COMPILE_OPTIONS -w)
# It allocates, copies and aborts through the C library.
target_link_libraries(dos_unwind PUBLIC platform_model PRIVATE dos_libc)

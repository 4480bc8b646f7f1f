# Toolchain of the 32-bit DOS build (preset dos32): gcc -m32 code for a DPMI
# client, linked by GNU ld into a flat image with platform/dos32/image.ld,
# and the image wrapped in the real-mode loader and DPMI host
# (platform/dos32/stub) to make an MZ .EXE.
include(${CMAKE_CURRENT_LIST_DIR}/dos_toolchain.cmake)
get_filename_component(dos32_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# -mno-fp-ret-in-387: not even a double returned through the x87; the long
# double arithmetic of the rate goes to libgcc/long_double.cpp,
# which uses the x87 when there is one.
set(dos32_flags "-m32 -mno-fp-ret-in-387 ${dos_common_flags}")
set(dos32_cxx_flags "-m32 -mno-fp-ret-in-387 ${dos_cxx_common_flags}")
set(CMAKE_C_FLAGS_INIT "${dos32_flags}")
# C++ with exceptions and RTTI, as g++ has them (libstdcxx/).
set(CMAKE_CXX_FLAGS_INIT "${dos32_cxx_flags} ${dos_cxx_flags}")
set(DOS_CXX_EXCEPTIONS ON)

# The runtime's messages name the program through PROGRAM.EXE.name.o
# (dos_add_program_name, dos_toolchain.cmake).  PROGRAM.EXE.elf is kept for
# inspection, its loaded bytes as PROGRAM.EXE.bin, and the .EXE made around
# them.
set(dos32_link ${dos_add_program_name} "${dos_link_elf}"
  "${CMAKE_COMMAND} -DELF=<TARGET>.elf -DEXE=<TARGET> -DROOT=${dos32_root} \
-DOBJCOPY=${DOS_OBJCOPY} -DNASM=${DOS_NASM} -P ${dos32_root}/platform/dos32/make_exe.cmake")
set(CMAKE_C_LINK_EXECUTABLE "${dos32_link}")
set(CMAKE_CXX_LINK_EXECUTABLE "${dos32_link}")

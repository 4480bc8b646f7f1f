# Toolchain of the real-mode DOS build (preset dos16): gcc -m16 code for a
# 386 in real mode (16-bit segments, 32-bit operands where the code asks for
# them), linked by GNU ld into a flat .COM image with platform/dos16/com.ld.
include(${CMAKE_CURRENT_LIST_DIR}/dos_toolchain.cmake)

# -mpreferred-stack-boundary=2: 4-byte stack slots, no realignment code.
set(dos16_flags "-m16 -mpreferred-stack-boundary=2 ${dos_common_flags}")
set(dos16_cxx_flags "-m16 -mpreferred-stack-boundary=2 ${dos_cxx_common_flags}")
set(CMAKE_C_FLAGS_INIT "${dos16_flags}")
# C++ without exceptions and RTTI: a .COM has no room for the unwinder and
# libstdc++'s library part; the header-only part is what it has
# (docs/cxx-library.md).
list(JOIN dos_no_exceptions " " dos16_no_exceptions)
set(CMAKE_CXX_FLAGS_INIT "${dos16_cxx_flags} ${dos_cxx_flags} ${dos16_no_exceptions}")
set(DOS_CXX_EXCEPTIONS OFF)

# The .COM start-up and the runtime come from platform/dos16 and
# libc; their messages name the program through
# PROGRAM.COM.name.o (dos_add_program_name, dos_toolchain.cmake).
# PROGRAM.COM.elf is kept for inspection; its loaded bytes are the .COM,
# and the link's last line says how much heap it will have (com_report.cmake).
set(dos16_link
  ${dos_add_program_name}
  "${dos_link_elf}"
  "${DOS_OBJCOPY} -O binary <TARGET>.elf <TARGET>"
  "${CMAKE_COMMAND} -DELF=<TARGET>.elf -DCOM=<TARGET> -DNM=${DOS_NM} -P ${dos_root}/platform/dos16/com_report.cmake")
set(CMAKE_C_LINK_EXECUTABLE "${dos16_link}")
set(CMAKE_CXX_LINK_EXECUTABLE "${dos16_link}")

# Toolchain of the 32-bit DOS build (preset dos32): the host's gcc and g++
# generating i386 code for a DPMI client, GNU ld linking a flat image with
# platform/dpmi32/image.ld, and the image wrapped in the real-mode loader
# and DPMI host (platform/dpmi32/stub) to make an MZ .EXE.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
find_program(CMAKE_LINKER NAMES ld REQUIRED)
find_program(DOS32_OBJCOPY NAMES objcopy REQUIRED)
find_program(DOS32_NASM NAMES nasm REQUIRED)
get_filename_component(dos32_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# Nothing of the host's C library or C++ library: only the compiler's own
# freestanding headers (stdint.h, stdarg.h, stddef.h).
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=include
                OUTPUT_VARIABLE dos32_gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE)

# -march=i386: no CMOV and nothing else past the 386, which DOSBox and a real
#   386 would fault on.
# -msoft-float -mno-fp-ret-in-387: no x87 instruction in compiled code, not
#   even to return a double; the long double arithmetic of the rate goes to
#   platform/dpmi32/long_double.cpp, which uses the x87 when there is one.
# -fno-pic -fno-pie: absolute addresses (Debian's gcc defaults to PIE).
# -ffunction-sections -fdata-sections: --gc-sections drops what is unused.
set(dos32_flags
  "-m32 -march=i386 -msoft-float -mno-fp-ret-in-387 -ffreestanding -fno-pic -fno-pie -fno-stack-protector \
-fno-asynchronous-unwind-tables -fno-unwind-tables -ffunction-sections -fdata-sections \
-nostdinc -isystem ${dos32_gcc_include}")
set(CMAKE_C_FLAGS_INIT "${dos32_flags}")
set(CMAKE_CXX_FLAGS_INIT "${dos32_flags} -fno-exceptions -fno-rtti -fno-threadsafe-statics")
# (As cache entries: CMake would append its own -O3 to *_FLAGS_RELEASE_INIT.)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "C flags of Release builds")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "C++ flags of Release builds")

# No start files, no libraries but the project's (no libgcc either: the
# programs need none of its helpers, and the link fails if one is called).
# The link makes PROGRAM.EXE.elf (kept for inspection, with PROGRAM.EXE.map),
# its loaded bytes PROGRAM.EXE.bin, and the .EXE around them.
set(dos32_link
  "<CMAKE_LINKER> -m elf_i386 -nostdlib --gc-sections --orphan-handling=error \
--no-warn-rwx-segments -Map=<TARGET>.map <LINK_FLAGS> -o <TARGET>.elf <OBJECTS> <LINK_LIBRARIES>"
  "${CMAKE_COMMAND} -DELF=<TARGET>.elf -DEXE=<TARGET> -DROOT=${dos32_root} \
-DOBJCOPY=${DOS32_OBJCOPY} -DNASM=${DOS32_NASM} -P ${dos32_root}/platform/dpmi32/make_exe.cmake")
set(CMAKE_C_LINK_EXECUTABLE "${dos32_link}")
set(CMAKE_CXX_LINK_EXECUTABLE "${dos32_link}")

# The compiler checks build a static library: there is no way to link a
# program before the project's own start-up exists.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Toolchain of the real-mode DOS build (preset dos16): the host's gcc and g++
# generating code for a 386 in real mode (-m16: 16-bit segments, 32-bit
# operands where the code asks for them), and GNU ld linking a flat .COM
# image with platform/dos16/com.ld.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
find_program(CMAKE_LINKER NAMES ld REQUIRED)
find_program(DOS16_OBJCOPY NAMES objcopy REQUIRED)

# Nothing of the host's C library or C++ library: only the compiler's own
# freestanding headers (stdint.h, stdarg.h, stddef.h).
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=include
                OUTPUT_VARIABLE dos16_gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE)

# -march=i386: no CMOV and nothing else past the 386, which DOSBox and a real
#   386 would fault on.
# -msoft-float: no x87 instructions; the few conversions the programs make are
#   library calls into the runtime (a 386 need not have a 387).
# -mpreferred-stack-boundary=2: 4-byte stack slots, no realignment code.
# -fno-pic -fno-pie: absolute addresses (Debian's gcc defaults to PIE).
# -ffunction-sections -fdata-sections: --gc-sections drops what is unused.
set(dos16_flags
  "-m16 -march=i386 -msoft-float -mpreferred-stack-boundary=2 -ffreestanding \
-fno-pic -fno-pie -fno-stack-protector -fno-asynchronous-unwind-tables -fno-unwind-tables \
-ffunction-sections -fdata-sections -nostdinc -isystem ${dos16_gcc_include}")
set(CMAKE_C_FLAGS_INIT "${dos16_flags}")
set(CMAKE_CXX_FLAGS_INIT "${dos16_flags} -fno-exceptions -fno-rtti -fno-threadsafe-statics")
# Speed first, within the one 64 KB segment the program shares (-Os would
# keep the fill loop rolled; the image is about 11 KB).  (As cache entries:
# CMake would append its own -O3 to *_FLAGS_RELEASE_INIT.)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "C flags of Release builds")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "C++ flags of Release builds")

# No start files, no libraries but the project's: the .COM start-up and the
# runtime come from platform/dos16 and platform/dos/runtime.  Every section
# must be placed by the linker script.  The link makes PROGRAM.COM.elf (kept
# for inspection, with PROGRAM.COM.map), whose loaded bytes are the .COM.
# A .COM is one read-write-execute segment by nature.
set(dos16_link
  "<CMAKE_LINKER> -m elf_i386 -nostdlib --gc-sections --orphan-handling=error \
--no-warn-rwx-segments -Map=<TARGET>.map <LINK_FLAGS> -o <TARGET>.elf <OBJECTS> <LINK_LIBRARIES>"
  "${DOS16_OBJCOPY} -O binary <TARGET>.elf <TARGET>")
set(CMAKE_C_LINK_EXECUTABLE "${dos16_link}")
set(CMAKE_CXX_LINK_EXECUTABLE "${dos16_link}")

# The compiler checks build a static library: there is no way to link a
# program before the project's own start-up exists.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# What the two DOS toolchain files share (include()d by dos16.cmake and
# dos32.cmake): the host's gcc and g++ for an i386 target with no operating
# system, GNU ld, objcopy and nasm (DOS_NASM), and
#   dos_common_flags  compiler flags of every DOS build;
#   dos_cxx_flags     those C++ adds;
#   dos_add_program_name  the first step of every DOS link rule: the
#                     program's name object, PROGRAM.name.o
#                     (platform/dos/program_name.cmake);
#   dos_link_elf      the link of PROGRAM.elf (with PROGRAM.map) by our
#                     linker script, with the name object.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
find_program(CMAKE_LINKER NAMES ld REQUIRED)
find_program(DOS_OBJCOPY NAMES objcopy REQUIRED)
find_program(DOS_NM NAMES nm REQUIRED)
find_program(DOS_NASM NAMES nasm REQUIRED)

# Nothing of the host's C library or C++ library: the standard headers are
# our C library's (libc/include, installed beside this file's folder), then
# the compiler's own freestanding ones (stdint.h, stdarg.h, stddef.h, ...).
get_filename_component(dos_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=include
                OUTPUT_VARIABLE dos_gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE)

# -march=i386: no CMOV and nothing else past the 386, which DOSBox and a real
#   386 would fault on.
# -msoft-float: no x87 instruction in compiled code (a 386 need not have a
#   387); what floating point the programs do is library calls into the
#   runtime.
# -fno-builtin: calls stay calls (see below for why not -ffreestanding).
# -fno-pic -fno-pie: absolute addresses (Debian's gcc defaults to PIE).
# -ffunction-sections -fdata-sections: --gc-sections drops what is unused.
set(dos_common_flags
  "-march=i386 -msoft-float -fno-builtin -fno-pic -fno-pie -fno-stack-protector \
-Os -fno-asynchronous-unwind-tables -fno-unwind-tables -ffunction-sections -fdata-sections \
-nostdinc -isystem ${dos_root}/libc/include -isystem ${dos_gcc_include}")
# C++: exceptions and RTTI where the build has the library for them (the
# 32-bit build: dos32.cmake adds nothing, g++'s default is on), no
# thread-safe statics (one thread; no guard calls).  dos_no_exceptions is
# what a program built without them (add_dos_program's NO_EXCEPTIONS), the
# 16-bit build and the runtime's own libraries add.
set(dos_cxx_flags "-fno-threadsafe-statics")
# Hosted, as the standard's C and C++ are (the C library is whole): under
# -ffreestanding gcc gives main no implicit `return 0`, and a main that
# ends without one runs on into whatever the link put after it.
# -fno-builtin keeps the rest of what -ffreestanding means to the code
# (gfx_freestanding puts -ffreestanding back for the library and the
# benchmarks).
set(dos_cxx_common_flags "${dos_common_flags}")
set(dos_no_exceptions -fno-exceptions -fno-rtti)

# A build with no build type is optimised for size: a .COM has 64 KB for
# everything.  Release builds are speed first (-Os would keep the fill loop
# rolled): their -O2 comes after and wins.  As cache entries:
# CMake would append its own -O3 to *_FLAGS_RELEASE_INIT.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "C flags of Release builds")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "C++ flags of Release builds")

# No start files and no libraries but the project's (not the host's libgcc
# either: the helpers gcc calls are the project's, libgcc/, and the link
# fails if one it lacks is called).
# Every section must be placed by the linker script.  DOS code is one
# read-write-execute segment by nature.
set(dos_link_elf
  "<CMAKE_LINKER> -m elf_i386 -nostdlib --gc-sections --orphan-handling=error \
--no-warn-rwx-segments -Map=<TARGET>.map <LINK_FLAGS> -o <TARGET>.elf <OBJECTS> <TARGET>.name.o \
<LINK_LIBRARIES>")
set(dos_add_program_name
  "${CMAKE_COMMAND} -DTARGET=<TARGET> -DNASM=${DOS_NASM} -P ${dos_root}/platform/dos/program_name.cmake")

# The compiler checks build a static library: there is no way to link a
# program before the project's own start-up exists.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

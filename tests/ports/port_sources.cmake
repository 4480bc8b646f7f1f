# The sources of the ports, from Debian's packages, never kept in the
# repository:
#   zlib  from gcc-12-source's tarball (SOFT_FP_TARBALL, its folder zlib/),
#         extracted at configure time into the build tree by
#         gcc_source_extract, again when the tarball or the list of files
#         changes; sets zlib_dir,
#         zlib_library_sources, zlib_example and zlib_minigzip;
#   Lua   5.2 from librust-lua52-sys-dev, used where the package puts it
#         (LUA52_SOURCE_DIR); sets lua_library_sources and lua_interpreter.
include(${PROJECT_SOURCE_DIR}/libgcc/soft_fp.cmake)  # gcc_source_extract, SOFT_FP_TARBALL
set(LUA52_SOURCE_DIR /usr/share/cargo/registry/lua52-sys-0.1.2/lua/src CACHE PATH
    "Lua 5.2's sources, from the Debian package librust-lua52-sys-dev")

set(zlib_library_names adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate
    inftrees trees uncompr zutil)
set(zlib_headers crc32.h deflate.h gzguts.h inffast.h inffixed.h inflate.h inftrees.h trees.h zconf.h zlib.h
    zutil.h)

set(zlib_root ${CMAKE_BINARY_DIR}/ports/gcc)
set(zlib_dir ${zlib_root}/zlib)
set(members)
foreach(name ${zlib_library_names} example minigzip)
  list(APPEND members "*/zlib/${name}.c")
endforeach()
foreach(header ${zlib_headers})
  list(APPEND members "*/zlib/${header}")
endforeach()
gcc_source_extract(${zlib_root} "the zlib port needs GCC's sources" "${members}" "")
set(zlib_library_sources ${zlib_library_names})
list(TRANSFORM zlib_library_sources PREPEND ${zlib_dir}/)
list(TRANSFORM zlib_library_sources APPEND .c)
set(zlib_example ${zlib_dir}/example.c)
set(zlib_minigzip ${zlib_dir}/minigzip.c)

# Lua's core and standard libraries: everything but the two programs.
if(NOT EXISTS ${LUA52_SOURCE_DIR}/lua.c)
  message(FATAL_ERROR "${LUA52_SOURCE_DIR}/lua.c not found: the Lua port needs it "
                      "(apt-get install librust-lua52-sys-dev, or set LUA52_SOURCE_DIR)")
endif()
file(GLOB lua_library_sources ${LUA52_SOURCE_DIR}/l*.c)
list(REMOVE_ITEM lua_library_sources ${LUA52_SOURCE_DIR}/lua.c ${LUA52_SOURCE_DIR}/luac.c)
set(lua_interpreter ${LUA52_SOURCE_DIR}/lua.c)

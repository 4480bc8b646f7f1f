# The sources of the ports, from Debian's packages, never kept in the
# repository:
#   zlib  from gcc-12-source's tarball (ZLIB_SOURCE_TARBALL, its folder
#         zlib/), extracted at configure time into the build tree, again
#         when the tarball or the list of files changes; sets zlib_dir,
#         zlib_library_sources, zlib_example and zlib_minigzip;
#   Lua   5.2 from librust-lua52-sys-dev, used where the package puts it
#         (LUA52_SOURCE_DIR); sets lua_library_sources and lua_interpreter.
set(ZLIB_SOURCE_TARBALL /usr/src/gcc-12/gcc-12.2.0-dfsg.tar.xz CACHE FILEPATH
    "GCC's sources, with zlib, from the Debian package gcc-12-source")
set(LUA52_SOURCE_DIR /usr/share/cargo/registry/lua52-sys-0.1.2/lua/src CACHE PATH
    "Lua 5.2's sources, from the Debian package librust-lua52-sys-dev")

set(zlib_library_names adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate
    inftrees trees uncompr zutil)
set(zlib_headers crc32.h deflate.h gzguts.h inffast.h inffixed.h inflate.h inftrees.h trees.h zconf.h zlib.h
    zutil.h)

set(zlib_dir ${CMAKE_BINARY_DIR}/ports/zlib)
set(members)
foreach(name ${zlib_library_names} example minigzip)
  list(APPEND members "*/zlib/${name}.c")
endforeach()
foreach(header ${zlib_headers})
  list(APPEND members "*/zlib/${header}")
endforeach()
set(stamp ${zlib_dir}/extracted.txt)
set(wanted "${ZLIB_SOURCE_TARBALL}\n${members}\n")
set(have "")
if(EXISTS ${stamp})
  file(READ ${stamp} have)
endif()
if(NOT have STREQUAL wanted)
  if(NOT EXISTS ${ZLIB_SOURCE_TARBALL})
    message(FATAL_ERROR "${ZLIB_SOURCE_TARBALL} not found: the zlib port needs it "
                        "(apt-get install gcc-12-source, or set ZLIB_SOURCE_TARBALL)")
  endif()
  message(STATUS "Extracting zlib from ${ZLIB_SOURCE_TARBALL}")
  file(REMOVE_RECURSE ${zlib_dir})
  file(MAKE_DIRECTORY ${zlib_dir})
  execute_process(COMMAND tar -xJf ${ZLIB_SOURCE_TARBALL} -C ${zlib_dir} --strip-components=2 --wildcards
                          ${members}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "extracting zlib from ${ZLIB_SOURCE_TARBALL} failed: ${errors}")
  endif()
  file(WRITE ${stamp} "${wanted}")
endif()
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

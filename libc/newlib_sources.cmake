# newlib's C library files that dos_libc builds as they come, extracted at
# build time from the newlib-source package's tarball (as the math library's
# are, libc/math/math_library.cmake), never kept in this tree:
#   newlib_libc_string_files  <string.h>, <strings.h> and <wchar.h>'s string
#                             functions that need nothing of newlib's but
#                             the standard headers (ours, in include/);
#   newlib_libc_search_files  qsort and bsearch.
# The memory functions, strlen, memcmp, memchr and wmemchr are ours
# (string/), for the string instructions, and so is everything that in newlib goes through
# its reentrancy structure or locale tables; strcasecmp and strncasecmp too
# (newlib's order the bytes past 127 as negative).
#
# newlib_extract_libc(DIR OUTPUTS_VARIABLE FILES...)
#   Extracts newlib/libc/FILE for each FILE into DIR/FILE, and
#   newlib_libc_string_headers with them, and sets OUTPUTS_VARIABLE to the
#   paths of the FILES.  newlib_include/ beside this file
#   (newlib_libc_shim_include) serves the newlib header the string files
#   include, <_ansi.h>; newlib_include/search (newlib_libc_search_include)
#   qsort's <sys/cdefs.h>, for a build with no system headers of its own.
set(NEWLIB_SOURCE_TARBALL /usr/src/newlib/newlib-3.3.0.tar.xz CACHE FILEPATH
    "newlib's sources, from the Debian package newlib-source")

set(newlib_libc_string_files
  string/strcpy.c string/strncpy.c string/strcat.c string/strncat.c
  string/strcmp.c string/strncmp.c string/strcoll.c string/strxfrm.c
  string/strchr.c string/strrchr.c string/strspn.c string/strcspn.c
  string/strpbrk.c string/strstr.c string/strnlen.c
  string/strtok_r.c               # strtok_r and __strtok_r, under our strtok
  string/wcslen.c string/wcscpy.c string/wcsncpy.c string/wcscat.c string/wcsncat.c
  string/wcscmp.c string/wcsncmp.c string/wcscoll.c
  string/wcschr.c string/wcsrchr.c string/wcsspn.c string/wcscspn.c
  string/wcspbrk.c string/wcsstr.c string/wcstok.c
  string/wmemcpy.c string/wmemmove.c string/wmemset.c string/wmemcmp.c)
set(newlib_libc_search_files search/qsort.c search/bsearch.c)
# strstr's two-way search (in its fast form), included beside it.
set(newlib_libc_string_headers string/str-two-way.h)

get_filename_component(newlib_libc_shim_include ${CMAKE_CURRENT_LIST_DIR}/newlib_include ABSOLUTE)
set(newlib_libc_search_include ${newlib_libc_shim_include}/search)

function(newlib_extract_libc dir outputs_variable)
  if(NOT EXISTS ${NEWLIB_SOURCE_TARBALL})
    message(FATAL_ERROR "no ${NEWLIB_SOURCE_TARBALL}: install the package newlib-source (scripts/deps)")
  endif()
  set(outputs)
  set(members)
  set(sources)
  foreach(file ${ARGN} ${newlib_libc_string_headers})
    list(APPEND outputs ${dir}/${file})
    list(APPEND members "*/newlib/libc/${file}")
  endforeach()
  foreach(file ${ARGN})
    list(APPEND sources ${dir}/${file})
  endforeach()
  # The tarball's top folder is named by the packager: match any.  -m: the
  # files are as new as the extraction, so they are not extracted again.
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND tar -xJf ${NEWLIB_SOURCE_TARBALL} -C ${dir} -m --wildcards
            --transform=s,^[^/]*/newlib/libc/,, ${members}
    DEPENDS ${NEWLIB_SOURCE_TARBALL}
    COMMENT "Extracting newlib's string and search functions"
    VERBATIM)
  # As they come: newlib's style, not our warnings.
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -w)
  set(${outputs_variable} ${sources} PARENT_SCOPE)
endfunction()

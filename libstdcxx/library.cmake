# libstdc++ for the 32-bit DOS build (dos_libstdcxx): libsupc++ (the
# exceptions' run time, RTTI, new and delete, the verbose terminate
# handler with libiberty's demangler) and the parts of src/ a DOS program
# has a use for, compiled from the GCC source headers.cmake extracted, as
# its Makefiles compile them: each folder at its standard (gnu++98,
# gnu++11, gnu++17), the explicit instantiations with
# -fno-implicit-templates, the generic "C" locale and stdio's files.
# Left out: threads, <filesystem>, the transactional-memory and ARM
# pieces, pure.cc (the C library's pure virtual report serves both kinds
# of program), the dual ABI's copy-on-write strings (one ABI: the C++11
# strings), the compatibility shims of shared libraries (compatibility.cc
# is built for istream::ignore, which it defines), and std::hash<long
# double> (hash_c++0x.cc, hash_tr1.cc: long double arithmetic, which the
# float helpers do not have).
set(supc_names
  array_type_info bad_alloc bad_array_length bad_array_new bad_cast bad_typeid class_type_info
  del_op del_opa del_opant del_opnt del_ops del_opsa del_opv del_opva del_opvant del_opvnt del_opvs del_opvsa
  dyncast eh_alloc eh_aux_runtime eh_call eh_catch eh_exception eh_globals eh_personality eh_ptr
  eh_term_handler eh_terminate eh_throw eh_type eh_unex_handler enum_type_info function_type_info
  fundamental_type_info guard guard_error hash_bytes nested_exception new_handler
  new_op new_opa new_opant new_opnt new_opv new_opva new_opvant new_opvnt
  pbase_type_info pmem_type_info pointer_type_info si_class_type_info tinfo tinfo2 vec
  vmi_class_type_info vterminate)
set(cxx98_names
  allocator-inst codecvt compatibility complex_io concept-inst ext-inst globals_io hashtable_tr1
  ios_init ios_locale istream istream-string list list-aux list-aux-2 list_associated list_associated-2
  locale locale_facets locale_init localename misc-inst stdexcept streambuf tree valarray)
set(cxx11_names
  codecvt ctype debug functexcept functional hashtable_c++0x ios limits placeholders random shared_ptr
  snprintf_lite system_error
  ext11-inst fstream-inst ios-inst iostream-inst istream-inst ostream-inst sstream-inst
  streambuf-inst string-inst string-io-inst wstring-inst wstring-io-inst)
set(cxx17_names floating_from_chars floating_to_chars memory_resource string-inst ostream-inst)

function(libstdcxx_sources variable folder)
  set(files)
  foreach(name ${ARGN})
    list(APPEND files ${LIBSTDCXX_SOURCE_DIR}/${folder}/${name}.cc)
  endforeach()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()
libstdcxx_sources(supc_sources libsupc++ ${supc_names})
libstdcxx_sources(cxx98_sources src/c++98 ${cxx98_names})
libstdcxx_sources(cxx11_sources src/c++11 ${cxx11_names})
libstdcxx_sources(cxx17_sources src/c++17 ${cxx17_names})
# The configured pieces the Makefiles link under other names: the generic
# locale's members, stdio's basic_file, the atomic operations under one
# thread (a lock of gthr-single's, which does nothing).
set(config ${LIBSTDCXX_SOURCE_DIR}/config)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/configured)
set(configured)
foreach(pair locale/generic/c_locale.cc:c++locale.cc io/basic_file_stdio.cc:basic_file.cc
             cpu/generic/atomicity_mutex/atomicity.h:atomicity.cc
             os/generic/ctype_configure_char.cc:ctype_configure_char.cc
             locale/generic/ctype_members.cc:ctype_members.cc
             locale/generic/codecvt_members.cc:codecvt_members.cc
             locale/generic/collate_members.cc:collate_members.cc
             locale/generic/messages_members.cc:messages_members.cc
             locale/generic/monetary_members.cc:monetary_members.cc
             locale/generic/numeric_members.cc:numeric_members.cc
             locale/generic/time_members.cc:time_members.cc)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 to)
  configure_file(${config}/${from} ${generated}/${to} COPYONLY)
  list(APPEND configured ${generated}/${to})
endforeach()
configure_file(${config}/locale/generic/c++locale_internal.h ${generated}/c++locale_internal.h COPYONLY)

# One object library for each standard, as each folder is compiled.
set(common_options -w -Os -fexceptions -frtti -D_GLIBCXX_USE_CXX11_ABI=1 -ffunction-sections -fdata-sections)
function(libstdcxx_objects name standard)
  add_library(${name} OBJECT ${ARGN})
  set_target_properties(${name} PROPERTIES CXX_STANDARD ${standard} CXX_EXTENSIONS ON)
  target_compile_options(${name} PRIVATE ${common_options})
  target_include_directories(${name} PRIVATE ${generated} ${LIBSTDCXX_GCC_DIR}/include
                             ${LIBSTDCXX_SOURCE_DIR}/libsupc++ ${LIBSTDCXX_GCC_DIR}/libgcc)
  target_link_libraries(${name} PRIVATE platform_model dos_libc)
endfunction()
libstdcxx_objects(libstdcxx_supc 17 ${supc_sources} ${LIBSTDCXX_GCC_DIR}/libiberty/cp-demangle.c)
set_property(SOURCE ${LIBSTDCXX_GCC_DIR}/libiberty/cp-demangle.c APPEND PROPERTY COMPILE_DEFINITIONS
             IN_GLIBCPP_V3 HAVE_STDLIB_H HAVE_STRING_H HAVE_LIMITS_H)
libstdcxx_objects(libstdcxx_98 98 ${cxx98_sources} ${configured})
target_compile_options(libstdcxx_98 PRIVATE -fno-implicit-templates)
# These two are C++11, with char8_t, in the c++98 folder.
set_source_files_properties(${LIBSTDCXX_SOURCE_DIR}/src/c++98/locale_init.cc
  ${LIBSTDCXX_SOURCE_DIR}/src/c++98/localename.cc PROPERTIES COMPILE_OPTIONS "-std=gnu++11;-fchar8_t")
libstdcxx_objects(libstdcxx_11 11 ${cxx11_sources}
  locale_neutral_inst.cpp   # locale-inst.cc, all its instantiations, for char
  locale_neutral_winst.cpp) # ... and for wchar_t
target_include_directories(libstdcxx_11 PRIVATE ${LIBSTDCXX_SOURCE_DIR}/src/c++11)
set_source_files_properties(locale_neutral_winst.cpp PROPERTIES COMPILE_DEFINITIONS LOCALE_NEUTRAL_WIDE)
target_compile_options(libstdcxx_11 PRIVATE -fno-implicit-templates)
set_source_files_properties(${LIBSTDCXX_SOURCE_DIR}/src/c++11/codecvt.cc ${LIBSTDCXX_SOURCE_DIR}/src/c++11/limits.cc
  PROPERTIES COMPILE_OPTIONS -fchar8_t)
# Its hash tables' templates, all of them (-fimplicit-templates), as there.
set_source_files_properties(${LIBSTDCXX_SOURCE_DIR}/src/c++11/hashtable_c++0x.cc PROPERTIES
  COMPILE_OPTIONS -fimplicit-templates)
libstdcxx_objects(libstdcxx_17 17 ${cxx17_sources}
  ios_failure.cpp  # ios_base::failure of the one ABI
  stdexcept_constructors.cpp  # logic_error(const char *), ... of the one ABI
  chrono.cpp       # system_clock on DOS's time, steady_clock on the tick clock
  long_double_helpers.cpp)  # long double comparisons and double to long double
# stdio's files retry a read or write interrupted by a signal (EINTR,
# glibc's 4), which no DOS call is.
set_property(SOURCE ${generated}/basic_file.cc APPEND PROPERTY COMPILE_DEFINITIONS EINTR=4)

add_library(dos_libstdcxx STATIC
  $<TARGET_OBJECTS:libstdcxx_supc> $<TARGET_OBJECTS:libstdcxx_98> $<TARGET_OBJECTS:libstdcxx_11>
  $<TARGET_OBJECTS:libstdcxx_17>)
# Above the C library; the unwinder between them.
target_link_libraries(dos_libstdcxx PUBLIC dos_unwind dos_libc)

# add_sanitized_test(TARGET CASE [NO_GTEST] SOURCES...): a host test program
# built from SOURCES, the library's own among them compiled again here,
# with the address, leak and undefined-behaviour sanitizers stopping at
# their first report, and the CTest entry CASE (after the build's prefix)
# that runs it within two minutes.  It links the simulated PC (platform)
# and, unless NO_GTEST, GoogleTest's main.
function(add_sanitized_test target case)
  cmake_parse_arguments(arg "NO_GTEST" "" "" ${ARGN})
  add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE platform)
  if(NOT arg_NO_GTEST)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/gfx)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(${target} PRIVATE ${sanitizers})
  target_link_options(${target} PRIVATE ${sanitizers})
  add_test(NAME ${BUILD_TEST_PREFIX}${case} COMMAND ${target})
  set_tests_properties(${BUILD_TEST_PREFIX}${case} PROPERTIES TIMEOUT 120)
endfunction()

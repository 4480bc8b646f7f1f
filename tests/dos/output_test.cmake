# output_test(NAME PROGRAM EXPECTED STATUS [TIMEOUT SECONDS] [RUNNER_OPTIONS OPTIONS...]
#             [ARGUMENTS WORDS...])
#   The test ${BUILD_TEST_PREFIX}NAME: PROGRAM, a target of add_dos_program,
#   run on this build's PC (directly on the simulated PC; in DOSBox through
#   tools/dosrun in the DOS builds, with OPTIONS), its standard output, CR
#   LF read as LF, compared with the file EXPECTED, in which the word
#   PROGRAM stands for the program's DOS name, and its exit status with
#   STATUS (tests/dos/output_test.sh).  SECONDS: what the session may take
#   (default 10).  WORDS: the program's command line.
function(output_test name program expected status)
  cmake_parse_arguments(arg "" "TIMEOUT" "RUNNER_OPTIONS;ARGUMENTS" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 10)
  endif()
  set(runner)
  if(NOT PLATFORM_BINDING STREQUAL "host")
    set(runner ${PROJECT_SOURCE_DIR}/tools/dosrun --timeout ${arg_TIMEOUT} ${arg_RUNNER_OPTIONS})
  endif()
  get_target_property(dos_name ${program} OUTPUT_NAME)
  set(test ${BUILD_TEST_PREFIX}${name})
  add_test(NAME ${test}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/dos/output_test.sh ${expected} ${status} ${dos_name}
            ${runner} $<TARGET_FILE:${program}> ${arg_ARGUMENTS})
  math(EXPR limit "${arg_TIMEOUT} + 10")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})
endfunction()

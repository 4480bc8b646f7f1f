# CTest entries for sessions of test scripts that source checks.sh:
#   dosbox_test(NAME SECONDS SCRIPT ARGS...)  one DOSBox session (tools/dosrun);
#   bochs_test(NAME SECONDS SCRIPT ARGS...)   one Bochs session (tools/bochsrun);
#     an entry whose NAME is in BOCHS_KNOWN_HOST_FAULTS
#     (tests/bochs/known_host_faults.cmake) is registered DISABLED.
# Each is the entry ${BUILD_TEST_PREFIX}NAME.  The session gets SECONDS
# (SESSION_SECONDS, which checks.sh hands to the runner), so a hung program
# is reported by the script with its checks; CTest allows 10 seconds more
# for the script's own work.  SECONDS: a few times what the session takes,
# and at least 10.
include(${CMAKE_CURRENT_LIST_DIR}/../bochs/known_host_faults.cmake)

function(dosbox_test name seconds script)
  set(test ${BUILD_TEST_PREFIX}${name})
  add_test(NAME ${test} COMMAND bash ${script} ${ARGN})
  math(EXPR limit "${seconds} + 10")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${limit} ENVIRONMENT SESSION_SECONDS=${seconds})
endfunction()

function(bochs_test name seconds script)
  dosbox_test(${name} ${seconds} ${script} ${ARGN})
  if(name IN_LIST BOCHS_KNOWN_HOST_FAULTS)
    set_tests_properties(${BUILD_TEST_PREFIX}${name} PROPERTIES DISABLED TRUE)
  endif()
endfunction()

# dosbox_test(NAME SECONDS SCRIPT ARGS...): the CTest entry
# ${BUILD_TEST_PREFIX}NAME for one DOSBox session of a test script that
# sources checks.sh.  The session gets SECONDS (SESSION_SECONDS, which
# checks.sh hands to tools/dosrun), so a hung program is reported by the
# script with its checks; CTest allows 10 seconds more for the script's own
# work.  SECONDS: a few times what the session takes, and at least 10.
function(dosbox_test name seconds script)
  set(test ${BUILD_TEST_PREFIX}${name})
  add_test(NAME ${test} COMMAND bash ${script} ${ARGN})
  math(EXPR limit "${seconds} + 10")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${limit} ENVIRONMENT SESSION_SECONDS=${seconds})
endfunction()

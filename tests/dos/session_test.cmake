# CTest entries for sessions of test scripts that source checks.sh:
#   session_test(NAME SECONDS SCRIPT ARGS...)
#     one session of a DOS program on an emulated PC (tools/dosrun or
#     tools/bochsrun, whichever SCRIPT runs), the entry
#     ${BUILD_TEST_PREFIX}NAME.
# The session gets SECONDS (SESSION_SECONDS, which checks.sh hands to the
# runner), so a hung program is reported by the script with its checks;
# CTest allows 10 seconds more for the script's own work.  SECONDS: a few
# times what the session takes, and at least 10.
function(session_test name seconds script)
  set(test ${BUILD_TEST_PREFIX}${name})
  add_test(NAME ${test} COMMAND bash ${script} ${ARGN})
  math(EXPR limit "${seconds} + 10")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${limit} ENVIRONMENT SESSION_SECONDS=${seconds})
endfunction()

# Host build of the DOS runtime's integer-only rate computation, tested bit
# for bit against the host's x87 in extended precision. Needs GTest found and
# GoogleTest included by the including project.

set(SOFT_RATE_RUNTIME_DIR ${CMAKE_CURRENT_LIST_DIR}/../../platform/dos/runtime)

add_library(soft_rate_host STATIC ${SOFT_RATE_RUNTIME_DIR}/soft_rate.cpp)
target_include_directories(soft_rate_host PUBLIC ${SOFT_RATE_RUNTIME_DIR})

add_executable(soft_rate_test ${CMAKE_CURRENT_LIST_DIR}/soft_rate_test.cpp)
target_link_libraries(soft_rate_test PRIVATE soft_rate_host GTest::gtest_main)
gtest_discover_tests(soft_rate_test)

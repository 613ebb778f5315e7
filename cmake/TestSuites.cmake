# Run after a test program links: writes CTEST_FILE with one ctest test per gtest suite of
# TEST_EXECUTABLE, named NAME_PREFIX and the suite, each running the suite's tests in one
# process. A process per test was most of what the sanitizer run cost.
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
                WORKING_DIRECTORY ${TEST_WORKING_DIR}
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE result
                TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suites 0)
foreach(line IN LISTS lines)
    # A suite's line is its name and a dot, unindented, maybe with a comment on its parameter.
    if(line MATCHES "^([^ #]+)\\.( +#.*)?$")
        set(suite ${CMAKE_MATCH_1})
        set(name "${NAME_PREFIX}${suite}")
        string(APPEND script
               "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
               "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY "
               "[==[${TEST_WORKING_DIR}]==])\n")
        math(EXPR suites "${suites} + 1")
    endif()
endforeach()
if(suites EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suite:\n${listing}")
endif()
file(WRITE ${CTEST_FILE} "${script}")

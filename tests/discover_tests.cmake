# How the test programs are listed and run.
#
# GoogleTest programs are listed when CTest runs. Should one of them be unable to list its tests
# (it does not start, or it crashes), CTest would stop there and run no test at all; here such a
# program becomes one failing test instead, NAME.lists_its_tests, whose output is the program's,
# and every other program's tests still run.
#
# Each test program, while it is listed and while its tests run, has an empty XDG_RUNTIME_DIR of
# its own under the build folder: Qt wants one, and a user's real one is no place for tests.
include(GoogleTest)
set(POROG_TEST_RUNTIME_ROOT "${PROJECT_BINARY_DIR}/test-runtime")

# porog_discover_tests(TARGET [gtest_discover_tests options...]), listed in the target's folder.
function(porog_discover_tests target)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${ARGN})
    # The include file just added by gtest_discover_tests is included by a guard instead.
    get_property(includes DIRECTORY PROPERTY TEST_INCLUDE_FILES)
    list(POP_BACK includes listed)
    get_property(emulator TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR)
    set(guard "${CMAKE_CURRENT_BINARY_DIR}/${target}_listed_or_failing.cmake")
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.listed")
    set(runtime "${POROG_TEST_RUNTIME_ROOT}/${target}")
    file(GENERATE OUTPUT "${guard}" CONTENT "\
set(program [==[$<TARGET_FILE:${target}>]==])
set(emulator [==[${emulator}]==])
set(runtime [==[${runtime}]==])
set(stamp [==[${stamp}]==])
file(MAKE_DIRECTORY \"\${runtime}\")
file(CHMOD \"\${runtime}\" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
if(DEFINED ENV{XDG_RUNTIME_DIR})
  set(outer_runtime \"\$ENV{XDG_RUNTIME_DIR}\")
endif()
set(ENV{XDG_RUNTIME_DIR} \"\${runtime}\")
# Listed again only once the program changed, as gtest_discover_tests does.
if(EXISTS \"\${program}\" AND (NOT EXISTS \"\${stamp}\" OR NOT \"\${stamp}\" IS_NEWER_THAN \"\${program}\"))
  execute_process(COMMAND \${emulator} \"\${program}\" --gtest_list_tests
                  WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] TIMEOUT 60
                  RESULT_VARIABLE listing OUTPUT_QUIET ERROR_QUIET)
  if(NOT listing EQUAL 0)
    add_test(${target}.lists_its_tests \${emulator} \"\${program}\" --gtest_list_tests)
    set_tests_properties(${target}.lists_its_tests PROPERTIES TIMEOUT 60
      WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]
      ENVIRONMENT_MODIFICATION \"XDG_RUNTIME_DIR=set:\${runtime}\")
    set(${target}_TESTS)
  else()
    file(TOUCH \"\${stamp}\")
  endif()
endif()
if(NOT listing OR listing EQUAL 0)
  include([==[${listed}]==])
  if(${target}_TESTS)
    set_tests_properties(\${${target}_TESTS} PROPERTIES
      ENVIRONMENT_MODIFICATION \"XDG_RUNTIME_DIR=set:\${runtime}\")
  endif()
endif()
if(DEFINED outer_runtime)
  set(ENV{XDG_RUNTIME_DIR} \"\${outer_runtime}\")
  unset(outer_runtime)
else()
  unset(ENV{XDG_RUNTIME_DIR})
endif()
unset(listing)
")
    list(APPEND includes "${guard}")
    set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILES "${includes}")
endfunction()

# porog_private_runtime_dirs(): gives each test of the current folder added by add_test an
# XDG_RUNTIME_DIR of its own. Called at the end of a folder's list file.
function(porog_private_runtime_dirs)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        set(runtime "${POROG_TEST_RUNTIME_ROOT}/${test}")
        file(MAKE_DIRECTORY "${runtime}")
        file(CHMOD "${runtime}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
        set_tests_properties(${test} PROPERTIES
                             ENVIRONMENT_MODIFICATION "XDG_RUNTIME_DIR=set:${runtime}")
    endforeach()
endfunction()

# SPDX-License-Identifier: GPL-2.0-or-later
# Test registration shared by every folder.
#
# Tests are named after the folder that registers them ("runtimes/frame/zexdoc")
# and labelled with the top-level folder, so `ctest -N` lists them by folder and
# `ctest -L game` runs one folder.
#
#   suite_add_test(NAME n COMMAND cmd... [DISPLAY] [LABELS l...]
#                  [WORKING_DIRECTORY d] [TIMEOUT s] [ENVIRONMENT k=v...])
#       DISPLAY runs the command under its own Xvfb server (one at a time).
#   suite_add_gtest(target [DISPLAY] [TIMEOUT s] [ENVIRONMENT k=v...])
#       Registers every GoogleTest case of `target`; DISPLAY as above.
#
# Tests that skip (missing external test data) exit with code 77.
#
# The target tests-<label> builds every program the tests of one label run (the
# test programs and the targets a COMMAND names as $<TARGET_FILE:...>), so that
# `--target tests-catalogue` then `ctest -L catalogue` runs one folder alone.

find_package(GTest REQUIRED)
include(GoogleTest)

set(SUITE_XVFB_WRAPPER ${CMAKE_CURRENT_LIST_DIR}/xvfb-test.sh)
set(SUITE_XDG_RUNTIME_DIR ${CMAKE_BINARY_DIR}/xdg-runtime)
file(MAKE_DIRECTORY ${SUITE_XDG_RUNTIME_DIR})
file(CHMOD ${SUITE_XDG_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(_suite_test_prefix out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/tests?$" "" rel "${rel}")
  string(REGEX MATCH "^[^/]+" top "${rel}")
  set(${out}_PREFIX "${rel}" PARENT_SCOPE)
  set(${out}_TOP "${top}" PARENT_SCOPE)
endfunction()

# Adds `targets` to what tests-<label> builds.
function(_suite_label_builds label)
  if(NOT TARGET tests-${label})
    add_custom_target(tests-${label})
  endif()
  if(ARGN)
    add_dependencies(tests-${label} ${ARGN})
  endif()
endfunction()

set(SUITE_TEST_ENV
    QT_QPA_PLATFORM=offscreen
    XDG_RUNTIME_DIR=${SUITE_XDG_RUNTIME_DIR}
    SUITE_TESTDATA_DIR=${SUITE_TESTDATA_DIR})

function(suite_add_test)
  cmake_parse_arguments(T "DISPLAY" "NAME;WORKING_DIRECTORY;TIMEOUT" "COMMAND;LABELS;ENVIRONMENT" ${ARGN})
  _suite_test_prefix(P)
  set(cmd ${T_COMMAND})
  if(T_DISPLAY)
    set(cmd ${SUITE_XVFB_WRAPPER} ${cmd})
  endif()
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME "${P_PREFIX}/${T_NAME}" COMMAND ${cmd} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  string(REGEX MATCHALL "\\$<TARGET_FILE:[^>]+>" programs "${T_COMMAND}")
  list(TRANSFORM programs REPLACE "\\$<TARGET_FILE:([^>]+)>" "\\1")
  _suite_label_builds(${P_TOP} ${programs})
  set(env ${SUITE_TEST_ENV} ${T_ENVIRONMENT})
  if(T_DISPLAY)
    list(REMOVE_ITEM env QT_QPA_PLATFORM=offscreen)
  endif()
  set_tests_properties("${P_PREFIX}/${T_NAME}" PROPERTIES
      LABELS "${P_TOP};${T_LABELS}" ENVIRONMENT "${env}" SKIP_RETURN_CODE 77)
  if(T_TIMEOUT)
    set_tests_properties("${P_PREFIX}/${T_NAME}" PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
  if(T_DISPLAY)
    set_tests_properties("${P_PREFIX}/${T_NAME}" PROPERTIES RESOURCE_LOCK xvfb)
  endif()
endfunction()

function(suite_add_gtest target)
  cmake_parse_arguments(T "DISPLAY" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  _suite_test_prefix(P)
  # gtest_discover_tests cannot carry list-valued properties such as ENVIRONMENT,
  # so the environment (and the Xvfb wrapper) goes in front of the command.
  set(env ${SUITE_TEST_ENV} ${T_ENVIRONMENT})
  set(props LABELS "${P_TOP}" SKIP_RETURN_CODE 77)
  if(T_TIMEOUT)
    list(APPEND props TIMEOUT ${T_TIMEOUT})
  endif()
  if(T_DISPLAY)
    list(REMOVE_ITEM env QT_QPA_PLATFORM=offscreen)
    list(APPEND env ${SUITE_XVFB_WRAPPER})
    list(APPEND props RESOURCE_LOCK xvfb)
  endif()
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${env}")
  _suite_label_builds(${P_TOP} ${target})
  gtest_discover_tests(${target}
      TEST_PREFIX "${P_PREFIX}/"
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      # Parameter values may print as raw bytes that differ from run to run.
      NO_PRETTY_VALUES
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ${props})
endfunction()

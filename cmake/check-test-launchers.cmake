# cmake -DTESTFILE=<top CTestTestfile.cmake> -DBINARIES=<file> -DRAN_CASES=<launcher> -DSTAMP=<file>
#       -P check-test-launchers.cmake
# Reads the tests as CTest will (the generated CTestTestfile.cmake files) and fails when a test
# runs one of the GoogleTest binaries listed in BINARIES without cmake/ran-cases before it: a
# GoogleTest main that returns before its cases would pass there unseen. Other tests (scripts,
# programs that are not GoogleTest binaries) are not asked for anything.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${BINARIES}" gtest_binaries)
set(offenders "")

function(add_test name)
  set(launched FALSE)
  foreach(word IN LISTS ARGN)
    if("${word}" STREQUAL "${RAN_CASES}")
      set(launched TRUE)
    elseif("${word}" IN_LIST gtest_binaries)
      if(NOT launched)
        set_property(GLOBAL APPEND PROPERTY offenders "${name} (runs ${word})")
      endif()
      return()
    endif()
  endforeach()
endfunction()

function(set_tests_properties)
endfunction()

function(subdirs)
  foreach(dir IN LISTS ARGN)
    if(NOT IS_ABSOLUTE "${dir}")
      set(dir "${CMAKE_CURRENT_LIST_DIR}/${dir}")
    endif()
    if(EXISTS "${dir}/CTestTestfile.cmake")
      include("${dir}/CTestTestfile.cmake")
    endif()
  endforeach()
endfunction()

include("${TESTFILE}")
get_property(offenders GLOBAL PROPERTY offenders)
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "These tests run a GoogleTest binary without cmake/ran-cases, so a binary that ran no "
                      "case would pass:\n  ${listed}\nAdd them with tarvik_add_test, or put the launcher of "
                      "tarvik_test_launcher() before their command.")
endif()
file(TOUCH "${STAMP}")

# A throwaway project with a GoogleTest binary whose main returns before its cases, added to CTest
# in several ways: the build fails whenever a test runs it without cmake/ran-cases, and passes
# when the launcher comes first or the test runs no GoogleTest binary.
# cmake -DSOURCE=<tree> -DWORK=<folder> -P LauncherCheckTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/project/early.cpp [=[
#include <gtest/gtest.h>
TEST(Early, Case) { SUCCEED(); }
int main() { return 0; }
]=])
file(WRITE ${WORK}/project/plain.cpp "int main() { return 0; }\n")
file(WRITE ${WORK}/project/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(LauncherCheck CXX)
find_package(GTest REQUIRED)
include(CTest)
include(${SOURCE}/cmake/TarvikTest.cmake)
add_executable(Early early.cpp)
target_link_libraries(Early PRIVATE GTest::gtest)
# GoogleTest only through a library of the project, as the test kit brings it.
add_library(Kit STATIC plain.cpp)
target_link_libraries(Kit PUBLIC GTest::gtest)
add_executable(ThroughKit early.cpp)
target_link_libraries(ThroughKit PRIVATE Kit)
add_executable(Plain plain.cpp)
tarvik_test_launcher(launcher)
add_test(NAME Script COMMAND ${CMAKE_COMMAND} -E true)
add_test(NAME PlainProgram COMMAND Plain)
if(CASE STREQUAL "by-file")
  add_test(NAME Bare COMMAND $<TARGET_FILE:Early>)
elseif(CASE STREQUAL "by-target")
  add_test(NAME Bare COMMAND Early --gtest_brief=1)
elseif(CASE STREQUAL "behind-a-wrapper")
  add_test(NAME Bare COMMAND /usr/bin/env $<TARGET_FILE:Early>)
elseif(CASE STREQUAL "through-a-library")
  add_test(NAME Bare COMMAND $<TARGET_FILE:ThroughKit>)
elseif(CASE STREQUAL "in-a-subfolder")
  add_subdirectory(sub)
elseif(CASE STREQUAL "launched")
  add_test(NAME Launched COMMAND ${launcher} $<TARGET_FILE:Early>)
  add_test(NAME LaunchedBehindAWrapper COMMAND ${launcher} /usr/bin/env $<TARGET_FILE:ThroughKit>)
endif()
]=])
file(WRITE ${WORK}/project/sub/CMakeLists.txt "add_test(NAME Bare COMMAND $<TARGET_FILE:Early>)\n")

# case | builds
set(cases "by-file|" "by-target|" "behind-a-wrapper|" "through-a-library|" "in-a-subfolder|" "launched|1"
          "none|1")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(LENGTH fields count)
  set(builds "")
  if(count GREATER 1)
    list(GET fields 1 builds)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/project -B ${WORK}/build -DSOURCE=${SOURCE} -DCASE=${name}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: configure failed:\n${out}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(builds AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the build failed, expected to pass:\n${out}")
  elseif(NOT builds)
    if(rc EQUAL 0)
      message(FATAL_ERROR "${name}: the build passed, though a test runs a GoogleTest binary without "
                          "cmake/ran-cases:\n${out}")
    endif()
    if(NOT out MATCHES "without[ \n]+cmake/ran-cases" OR NOT out MATCHES "Bare \\(runs [^)]*(Early|ThroughKit)\\)")
      message(FATAL_ERROR "${name}: the build failed without naming the test and its binary:\n${out}")
    endif()
  endif()
endforeach()
message("every GoogleTest binary that a test runs without cmake/ran-cases fails the build")

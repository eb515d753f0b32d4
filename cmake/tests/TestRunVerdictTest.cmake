# scripts/run-ctest on a throwaway project of four tests: a run passes only when a test ran, none
# failed and every test TARVIK_REQUIRED_TESTS names ran.
# cmake -DSOURCE=<tree> -DWORK=<folder> -P TestRunVerdictTest.cmake
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/project/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.16)
project(TestRunVerdict NONE)
enable_testing()
add_test(NAME Passes COMMAND ${CMAKE_COMMAND} -E true)
add_test(NAME AlsoPasses COMMAND ${CMAKE_COMMAND} -E true)
add_test(NAME Fails COMMAND ${CMAKE_COMMAND} -E false)
add_test(NAME Skips COMMAND ${CMAKE_COMMAND} -E false)
set_tests_properties(Skips PROPERTIES SKIP_RETURN_CODE 1)
add_test(NAME Disabled COMMAND ${CMAKE_COMMAND} -E true)
set_tests_properties(Disabled PROPERTIES DISABLED TRUE)
]=])
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/project -B ${WORK}/build
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configure failed:\n${out}")
endif()

# selection | required tests | passes | a line the run must print
set(cases
  "^Passes$||1|100% tests passed, 0 tests failed out of 1"
  "^(Passes|AlsoPasses)$|Passes AlsoPasses|1|100% tests passed, 0 tests failed out of 2"
  "^(Passes|Skips)$|Passes|1|tests passed"
  "^Fails$|||tests failed out of 1"
  "^NoSuchTest$|||run-ctest: no test ran"
  "^Disabled$|||run-ctest: no test ran"
  "^Skips$|||run-ctest: no test ran"
  "^Passes$|Passes Renamed||run-ctest: Renamed did not run"
  "^(Passes|Skips)$|Skips||run-ctest: Skips did not run"
  "^(Passes|Disabled)$|Disabled||run-ctest: Disabled did not run")
# Each case is "a|b|c|d"; the selection's own "|" is inside its parentheses.
foreach(case IN LISTS cases)
  string(REGEX MATCH "^(\\^[^$]*\\$)\\|([^|]*)\\|([^|]*)\\|(.*)$" matched "${case}")
  set(selection ${CMAKE_MATCH_1})
  set(required ${CMAKE_MATCH_2})
  set(passes ${CMAKE_MATCH_3})
  set(line ${CMAKE_MATCH_4})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TARVIK_REQUIRED_TESTS=${required}
                          ${SOURCE}/scripts/run-ctest ${WORK}/build -j2 -R ${selection}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(passes AND NOT rc EQUAL 0)
    message(FATAL_ERROR "-R ${selection}, required \"${required}\": failed, expected to pass:\n${out}")
  elseif(NOT passes AND rc EQUAL 0)
    message(FATAL_ERROR "-R ${selection}, required \"${required}\": passed, expected to fail:\n${out}")
  endif()
  string(FIND "${out}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "-R ${selection}, required \"${required}\": no line \"${line}\" in:\n${out}")
  endif()
endforeach()
message("every run judged as expected")

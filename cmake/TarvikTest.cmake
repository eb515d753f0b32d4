# tarvik_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>] [GL] [OWN_DISPLAY]
#                 [SANITIZE] [TIMEOUT <s>])
# One GoogleTest executable, one CTest test. Every test runs with LC_ALL=C.UTF-8; widget tests on the
# offscreen platform; GL tests (label gl) on the X server that test.sh starts with xvfb-run.
# OWN_DISPLAY: a GL test that activates windows runs on an X server of its own under a window
# manager, so that no other test on the shared server takes the focus from it.
# SANITIZE builds and links the test with AddressSanitizer and UndefinedBehaviorSanitizer, a finding
# ending the run. Only what is compiled into the test is checked: list the sources whose faults it
# must catch among its SOURCES rather than taking them from one of our libraries.
set(TARVIK_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests)
set(TARVIK_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(TARVIK_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

# tarvik_test_environment(<variable> [SANITIZE]): the environment every test runs with, less its Qt
# platform, for tests that are added without tarvik_add_test as well. SANITIZE for a test that
# compiles its own sources with the sanitizers.
function(tarvik_test_environment variable)
  cmake_parse_arguments(E "SANITIZE" "" "" ${ARGN})
  set(env "LC_ALL=C.UTF-8" "TARVIK_BIN_DIR=${TARVIK_BIN_DIR}" "TARVIK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(TARVIK_SANITIZE)
    list(APPEND env ${TARVIK_SANITIZER_ENV})
    if(E_SANITIZE)
      # The test's own copy of sources the sanitized program library also holds: the same
      # definitions twice, which the ODR check would take for two different ones.
      list(TRANSFORM env REPLACE "^(ASAN_OPTIONS=.*)$" "\\1:detect_odr_violation=0")
    endif()
  elseif(E_SANITIZE)
    list(APPEND env ${TARVIK_ASAN_ENV})
  endif()
  set(${variable} ${env} PARENT_SCOPE)
endfunction()

# tarvik_test_launcher(<variable> [SANITIZE]): what goes before the command of a test that runs a
# GoogleTest binary, for tests that are added without tarvik_add_test as well
# (add_test(NAME x COMMAND ${launcher} ...)). A binary that ran no case fails (cmake/ran-cases).
# Under the sanitizers a report of any process the test starts fails it (cmake/sanitizer-reports).
function(tarvik_test_launcher variable)
  cmake_parse_arguments(L "SANITIZE" "" "" ${ARGN})
  set(launcher)
  if(TARVIK_SANITIZE OR L_SANITIZE)
    set(launcher ${TARVIK_CMAKE_DIR}/sanitizer-reports)
  endif()
  list(APPEND launcher ${TARVIK_CMAKE_DIR}/ran-cases)
  set(${variable} ${launcher} PARENT_SCOPE)
endfunction()

function(tarvik_add_test name)
  cmake_parse_arguments(T "GL;OWN_DISPLAY;SANITIZE" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE TarvikTestSupport ${T_LIBS})
  add_dependencies(${name} TarvikKeepModules)
  # A whole-build sanitizer (TARVIK_SANITIZE, below) takes the place of the test's own.
  if(T_SANITIZE AND NOT TARVIK_SANITIZE)
    target_compile_options(${name} PRIVATE ${TARVIK_SANITIZE_FLAGS})
    target_link_options(${name} PRIVATE -fsanitize=address,undefined)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TARVIK_TEST_BIN_DIR})
  if(T_SANITIZE)
    tarvik_test_launcher(launcher SANITIZE)
  else()
    tarvik_test_launcher(launcher)
  endif()
  if(T_OWN_DISPLAY)
    set(T_GL ON)
    list(APPEND launcher ${PROJECT_SOURCE_DIR}/tests/support/with-window-manager)
  endif()
  add_test(NAME ${name} COMMAND ${launcher} $<TARGET_FILE:${name}>)
  set(labels ${T_LABELS})
  if(T_SANITIZE)
    tarvik_test_environment(env SANITIZE)
  else()
    tarvik_test_environment(env)
  endif()
  if(T_GL)
    list(APPEND labels gl)
    list(APPEND env "QT_QPA_PLATFORM=xcb")
  else()
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  # A bound for a hung test. The slowest device-page tests take over two minutes in a sanitized
  # build on a loaded machine.
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT})
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
  if(T_SANITIZE AND TARVIK_SANITIZE MATCHES "thread")
    # AddressSanitizer checks cannot run in a ThreadSanitizer build.
    set_tests_properties(${name} PROPERTIES DISABLED TRUE)
  endif()
endfunction()

# Whether a target links GoogleTest, directly or through the libraries it links.
function(_tarvik_links_gtest target result)
  get_property(seen GLOBAL PROPERTY _tarvik_gtest_seen)
  if(target IN_LIST seen)
    get_property(found GLOBAL PROPERTY _tarvik_gtest_found)
    if(target IN_LIST found)
      set(${result} TRUE PARENT_SCOPE)
    else()
      set(${result} FALSE PARENT_SCOPE)
    endif()
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _tarvik_gtest_seen ${target})
  get_target_property(aliased ${target} ALIASED_TARGET)
  if(aliased)
    set(target ${aliased})
  endif()
  get_target_property(type ${target} TYPE)
  set(libraries)
  foreach(property INTERFACE_LINK_LIBRARIES LINK_LIBRARIES)
    if(property STREQUAL "LINK_LIBRARIES" AND type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(listed ${target} ${property})
    if(listed)
      list(APPEND libraries ${listed})
    endif()
  endforeach()
  set(links FALSE)
  foreach(library IN LISTS libraries)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
    if(library MATCHES "^GTest::|^(gtest|gmock)(_main)?$")
      set(links TRUE)
    elseif(NOT library MATCHES "\\$<" AND TARGET "${library}")
      _tarvik_links_gtest("${library}" below)
      if(below)
        set(links TRUE)
      endif()
    endif()
    if(links)
      break()
    endif()
  endforeach()
  if(links)
    set_property(GLOBAL APPEND PROPERTY _tarvik_gtest_found ${target})
  endif()
  set(${result} ${links} PARENT_SCOPE)
endfunction()

function(_tarvik_collect_directories dir result)
  set(all ${dir})
  get_property(below DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS below)
    _tarvik_collect_directories(${sub} found)
    list(APPEND all ${found})
  endforeach()
  set(${result} ${all} PARENT_SCOPE)
endfunction()

# Once the whole tree is configured: every test that runs a GoogleTest binary must run it through
# cmake/ran-cases, whether it was added by tarvik_add_test or by a plain add_test; the build fails
# otherwise (cmake/check-test-launchers.cmake). The tests' commands are only readable in the files
# CTest reads, so the check is a build step over them.
function(tarvik_check_test_launchers)
  _tarvik_collect_directories(${CMAKE_SOURCE_DIR} directories)
  set(binaries)
  set(testfiles)
  foreach(dir IN LISTS directories)
    get_property(binary_dir DIRECTORY ${dir} PROPERTY BINARY_DIR)
    list(APPEND testfiles ${binary_dir}/CTestTestfile.cmake)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        _tarvik_links_gtest(${target} links)
        if(links)
          string(APPEND binaries "$<TARGET_FILE:${target}>\n")
        endif()
      endif()
    endforeach()
  endforeach()
  set(work ${CMAKE_BINARY_DIR}/test-launchers)
  file(GENERATE OUTPUT ${work}/gtest-binaries.txt CONTENT "${binaries}")
  add_custom_command(OUTPUT ${work}/checked
    COMMAND ${CMAKE_COMMAND} -DTESTFILE=${CMAKE_BINARY_DIR}/CTestTestfile.cmake -DBINARIES=${work}/gtest-binaries.txt
            -DRAN_CASES=${TARVIK_CMAKE_DIR}/ran-cases -DSTAMP=${work}/checked
            -P ${TARVIK_CMAKE_DIR}/check-test-launchers.cmake
    DEPENDS ${testfiles} ${work}/gtest-binaries.txt ${TARVIK_CMAKE_DIR}/check-test-launchers.cmake
    COMMENT "Checking that every GoogleTest binary runs through cmake/ran-cases" VERBATIM)
  add_custom_target(TestLauncherCheck ALL DEPENDS ${work}/checked)
endfunction()
# Only where CTest's files are written (include(CTest)).
if(BUILD_TESTING)
  cmake_language(DEFER CALL tarvik_check_test_launchers)
endif()

# libFuzzer comes with clang alone; with another compiler the fuzz tests are left out, said once.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(STATUS "Fuzz tests left out: libFuzzer needs clang, and the C++ compiler is ${CMAKE_CXX_COMPILER_ID}")
endif()

# tarvik_add_fuzzer(<name> SOURCES <files...> [LIBS ...] [INCLUDES ...] [RUNS <n>] [CORPUS <dir>])
# libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, whose first report ends the run, so
# a finding fails the test; only with clang. CTest runs it for a bounded number of inputs.
function(tarvik_add_fuzzer name)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(F "" "RUNS;CORPUS" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(NOT F_RUNS)
    set(F_RUNS 20000)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
                                         -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_include_directories(${name} PRIVATE ${F_INCLUDES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TARVIK_TEST_BIN_DIR} AUTOMOC OFF AUTOUIC OFF)
  # New inputs and the inputs of findings go to folders of the build tree; the seed folder
  # (CORPUS) is only read.
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  set(findings ${CMAKE_CURRENT_BINARY_DIR}/${name}_findings)
  file(MAKE_DIRECTORY ${work} ${findings})
  set(args -runs=${F_RUNS} -seed=1 -max_len=65536 -rss_limit_mb=2048 -artifact_prefix=${findings}/)
  add_test(NAME ${name} COMMAND ${name} ${args} ${work} ${F_CORPUS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600
    ENVIRONMENT "LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# Whole-build sanitizers: -DTARVIK_SANITIZE=address,undefined or -DTARVIK_SANITIZE=thread.
# Every target of the tree is compiled and linked with them, so the ordinary tests run under them.
set(TARVIK_SANITIZE "" CACHE STRING "Sanitizers for the whole build: address,undefined or thread")
# TARVIK_TOOL_ENV goes before a program the build runs (COMMAND ${TARVIK_TOOL_ENV} $<TARGET_FILE:tool>):
# the toolkit's platform plugins leave allocations at exit that the leak checker would fail the
# build on.
set(TARVIK_TOOL_ENV "")
# What a test's environment needs under the sanitizers (tarvik_test_environment adds it). Leaks
# are checked at every exit; cmake/lsan.supp names what outside libraries leave behind, and no
# library is closed before the check (cmake/KeepModules.cpp). Built before the sanitizer flags
# below apply: it goes into processes without them too.
add_library(TarvikKeepModules SHARED ${TARVIK_CMAKE_DIR}/KeepModules.cpp)
set_target_properties(TarvikKeepModules PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
                      AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
set(TARVIK_ASAN_ENV "ASAN_OPTIONS=detect_leaks=1"
    "LSAN_OPTIONS=suppressions=${TARVIK_CMAKE_DIR}/lsan.supp:print_suppressions=0"
    "LD_PRELOAD=$<TARGET_FILE:TarvikKeepModules>"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
set(TARVIK_SANITIZER_ENV "")
if(TARVIK_SANITIZE MATCHES "address")
  set(TARVIK_SANITIZER_ENV ${TARVIK_ASAN_ENV})
elseif(TARVIK_SANITIZE MATCHES "thread")
  set(TARVIK_SANITIZER_ENV "TSAN_OPTIONS=suppressions=${TARVIK_CMAKE_DIR}/tsan.supp second_deadlock_stack=1")
endif()
if(TARVIK_SANITIZE)
  add_compile_options(-fsanitize=${TARVIK_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${TARVIK_SANITIZE})
  if(TARVIK_SANITIZE MATCHES "address")
    set(TARVIK_TOOL_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
  endif()
  if(TARVIK_SANITIZE MATCHES "thread")
    # libFuzzer targets carry AddressSanitizer, which cannot be linked with ThreadSanitizer.
    macro(tarvik_add_fuzzer)
    endmacro()
  endif()
endif()

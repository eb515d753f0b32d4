# A project that asks for two fuzz targets, configured with GCC and with clang: GCC's configure
# says once that the fuzz tests are left out and why; clang's says nothing of it and keeps them.
# cmake -DSOURCE=<tree> -DWORK=<folder> -P FuzzersLeftOutTest.cmake; exit 77 without both compilers.
find_program(GXX g++)
find_program(CLANGXX clang++)
if(NOT GXX OR NOT CLANGXX)
  message("skipped: g++ and clang++ are both needed")
  cmake_language(EXIT 77)
endif()

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/project/probe.cpp "int main() { return 0; }\n")
file(WRITE ${WORK}/project/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.16)\n"
  "project(FuzzersLeftOut CXX)\n"
  "include(${SOURCE}/cmake/TarvikTest.cmake)\n"
  "tarvik_add_fuzzer(FirstFuzz SOURCES probe.cpp)\n"
  "tarvik_add_fuzzer(SecondFuzz SOURCES probe.cpp)\n"
  "if(TARGET FirstFuzz)\n  message(STATUS \"fuzz target made\")\nendif()\n")

set(notice "Fuzz tests left out: libFuzzer needs clang, and the C++ compiler is GNU")
foreach(compiler ${GXX} ${CLANGXX})
  get_filename_component(name ${compiler} NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/project -B ${WORK}/${name} -DCMAKE_CXX_COMPILER=${compiler}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: configure failed:\n${out}\n${err}")
  endif()
  string(REGEX MATCHALL "Fuzz tests left out[^\n]*" lines "${out}")
  list(LENGTH lines count)
  if(name STREQUAL "g++")
    if(NOT count EQUAL 1 OR NOT lines STREQUAL notice)
      message(FATAL_ERROR "g++: expected the line \"${notice}\" once, got ${count}: ${lines}\n${out}")
    endif()
    if(out MATCHES "fuzz target made")
      message(FATAL_ERROR "g++: a fuzz target was made")
    endif()
  else()
    if(NOT count EQUAL 0)
      message(FATAL_ERROR "${name}: the fuzz tests are kept, yet the configure says: ${lines}")
    endif()
    if(NOT out MATCHES "fuzz target made")
      message(FATAL_ERROR "${name}: no fuzz target was made\n${out}")
    endif()
  endif()
endforeach()
message("g++ leaves the fuzz tests out with one line; clang++ keeps them")

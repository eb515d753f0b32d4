# Reply fuzz target (libFuzzer and the sanitizers of tarvik_add_fuzzer): the library's sources are
# compiled into it; its seeds are the test server's replies, written into the build tree.
set(CUMULET_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR}/../fuzz)
set(CUMULET_FUZZ_SEEDS ${CMAKE_CURRENT_BINARY_DIR}/reply_fuzz_seeds)
add_executable(CumuletReplyFuzzSeeds ${CUMULET_FUZZ_DIR}/ReplyFuzzSeeds.cpp)
set_target_properties(CumuletReplyFuzzSeeds PROPERTIES AUTOMOC OFF AUTOUIC OFF
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(CumuletReplyFuzzSeeds PRIVATE CumuletTestServer)
add_custom_command(OUTPUT ${CUMULET_FUZZ_SEEDS}/challenge
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CUMULET_FUZZ_SEEDS}
  COMMAND ${TARVIK_TOOL_ENV} $<TARGET_FILE:CumuletReplyFuzzSeeds> ${CUMULET_FUZZ_SEEDS}
  DEPENDS CumuletReplyFuzzSeeds)
add_custom_target(CumuletReplyFuzzSeedFiles ALL DEPENDS ${CUMULET_FUZZ_SEEDS}/challenge)

file(GLOB CUMULET_FUZZ_LIBRARY_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../src/*.cpp)
tarvik_add_fuzzer(CumuletReplyFuzz
  SOURCES ${CUMULET_FUZZ_DIR}/ReplyFuzz.cpp ${CUMULET_FUZZ_LIBRARY_SOURCES}
  LIBS TarvikXmlParse PkgConfig::CUMULET_TINYXML
  INCLUDES ${CMAKE_CURRENT_LIST_DIR}/../src ${CMAKE_CURRENT_LIST_DIR}/../include
  RUNS 20000 CORPUS ${CUMULET_FUZZ_SEEDS})

# Parser fuzz target (libFuzzer and AddressSanitizer): the parser sources are compiled into it with
# the sanitizer; seeds are written into the build tree at build time.
set(STREVO_PARSER_FUZZ_SOURCES
  StreamParser.cpp NewStream.cpp ZKStreamV2.cpp DHStream.cpp DhStdStream.cpp PSStream.cpp AVIStream.cpp
  H264StreamParser.cpp H264ParserApi.cpp PackedDateTime.cpp StreamAnalyse.cpp BitReaders.cpp
  AccessUnitScanner.cpp AccessUnitJoiner.cpp)
list(TRANSFORM STREVO_PARSER_FUZZ_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/src/)

set(STREVO_FUZZ_SEEDS ${CMAKE_CURRENT_BINARY_DIR}/parser_fuzz_seeds)
add_executable(StrevoParserFuzzSeeds ${CMAKE_CURRENT_LIST_DIR}/fuzz/ParserFuzzSeeds.cpp)
set_target_properties(StrevoParserFuzzSeeds PROPERTIES AUTOMOC OFF AUTOUIC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(StrevoParserFuzzSeeds PRIVATE TarvikFrameWriter)
add_custom_command(OUTPUT ${STREVO_FUZZ_SEEDS}/private
  COMMAND ${CMAKE_COMMAND} -E make_directory ${STREVO_FUZZ_SEEDS}
  COMMAND ${TARVIK_TOOL_ENV} $<TARGET_FILE:StrevoParserFuzzSeeds> ${STREVO_FUZZ_SEEDS}
  DEPENDS StrevoParserFuzzSeeds)
add_custom_target(StrevoParserFuzzSeedFiles ALL DEPENDS ${STREVO_FUZZ_SEEDS}/private)

tarvik_add_fuzzer(StrevoParserFuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/ParserFuzz.cpp ${STREVO_PARSER_FUZZ_SOURCES}
  INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/include
  RUNS 25000 CORPUS ${STREVO_FUZZ_SEEDS})

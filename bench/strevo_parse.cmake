# bench/strevo_parse: parse throughput of a large private-format recording against memcpy.
add_executable(strevo_parse ${CMAKE_CURRENT_LIST_DIR}/strevo_parse.cpp)
set_target_properties(strevo_parse PROPERTIES AUTOMOC OFF AUTOUIC OFF RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})
target_link_libraries(strevo_parse PRIVATE Strevo TarvikFrameWriter)

# models: milliseconds to build the shared device trees for 1,000 devices of 64 channels, to apply
# 10,000 state changes, and the longest hold of the interface thread while the status poll runs.
#   build/bench/models [--devices N] [--changes N]
add_executable(ModelsBench ${CMAKE_CURRENT_LIST_DIR}/models.cpp)
target_link_libraries(ModelsBench PRIVATE TarvikProgram)
set_target_properties(ModelsBench PROPERTIES OUTPUT_NAME models RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})

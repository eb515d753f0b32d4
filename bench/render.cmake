# Drawing speed of the video frames: 16 and 64 frames on one page receiving 1080p I420 at 25/s.
# Run under an X server with OpenGL (xvfb-run build/bench/render).
add_executable(render ${CMAKE_CURRENT_SOURCE_DIR}/render.cpp)
target_link_libraries(render PRIVATE TarvikProgram)
set_target_properties(render PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})

# lentiq: frames per second of every Lentiq view dewarping a 2048 x 2048 fisheye picture to
# 1920 x 1080 on Mesa, beside ffmpeg's v360 filter doing the same projections on the CPU.
# Run under an X server: xvfb-run -a build/bench/lentiq [--frames N]
add_executable(LentiqBench ${CMAKE_CURRENT_LIST_DIR}/lentiq.cpp)
target_link_libraries(LentiqBench PRIVATE Lentiq Qt5::Gui)
set_target_properties(LentiqBench PROPERTIES OUTPUT_NAME lentiq RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})

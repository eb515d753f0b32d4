# live: 16 channels of 1080p25 from devsim into the live page's display area for 20 seconds:
# pictures drawn per second per channel, dropped pictures, client CPU per channel and the
# interface thread's longest stall, beside ffmpeg decoding the same stream on one thread.
#   xvfb-run -a -s '-screen 0 1600x900x24' build/bench/live [--channels N] [--seconds S] [--size WxH] [--no-ffmpeg]
add_executable(LiveBench ${CMAKE_CURRENT_LIST_DIR}/live.cpp)
target_link_libraries(LiveBench PRIVATE TarvikProgram)
set_target_properties(LiveBench PROPERTIES OUTPUT_NAME live RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})
add_dependencies(LiveBench devsim)

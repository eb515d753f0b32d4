# live: 16 channels of 1080p25 from devsim into 16 frames for 20 seconds: pictures delivered per
# second per channel, dropped pictures, and CPU seconds per channel-second beside ffmpeg decoding
# the same stream on one thread.
#   build/bench/live [--channels N] [--seconds S] [--size WxH]
add_executable(LiveBench ${CMAKE_CURRENT_LIST_DIR}/live.cpp)
target_link_libraries(LiveBench PRIVATE TulmoClient TulmoPictureFrame Qt5::Core)
set_target_properties(LiveBench PROPERTIES OUTPUT_NAME live RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})
add_dependencies(LiveBench devsim)

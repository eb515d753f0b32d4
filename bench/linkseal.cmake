# linkseal: the CPU time that sealing costs live video on the device link. Takes what devsim sends
# for 16 channels of 1080p25, then seals and opens those frames on one thread, per second of video.
#   build/bench/linkseal [--channels N] [--seconds S] [--size WxH] [--client-cpu PERCENT]
add_executable(LinkSealBench ${CMAKE_CURRENT_LIST_DIR}/linkseal.cpp)
target_link_libraries(LinkSealBench PRIVATE TulmoLink Qt5::Core Qt5::Network)
set_target_properties(LinkSealBench PROPERTIES OUTPUT_NAME linkseal RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})
add_dependencies(LinkSealBench devsim)

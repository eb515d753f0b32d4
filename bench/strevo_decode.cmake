# Single-thread decode speed of Strevo beside ffmpeg on the same 1080p B-frame streams: the decoders
# alone, and the whole process playing a recording without pacing.
add_executable(strevo_decode ${CMAKE_CURRENT_SOURCE_DIR}/strevo_decode/main.cpp)
target_link_libraries(strevo_decode PRIVATE StrevoInternal StrevoTestMedia TarvikFrameWriter Qt5::Core)
set_target_properties(strevo_decode PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})

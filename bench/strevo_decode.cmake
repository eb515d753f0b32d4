# Single-thread decode speed of Strevo's H.264 and H.265 decoders beside ffmpeg on the same files.
add_executable(strevo_decode ${CMAKE_CURRENT_SOURCE_DIR}/strevo_decode/main.cpp)
target_link_libraries(strevo_decode PRIVATE StrevoInternal StrevoTestMedia Qt5::Core)
set_target_properties(strevo_decode PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})

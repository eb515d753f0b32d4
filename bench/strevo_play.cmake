# Pictures per second through Strevo's whole play graph (parse, decode, deliver) with the pacing
# off, for 1 and 16 ports, beside ffmpeg decoding the same stream on as many threads.
add_executable(strevo_play ${CMAKE_CURRENT_SOURCE_DIR}/strevo_play/main.cpp)
target_link_libraries(strevo_play PRIVATE Strevo StrevoTestMedia Qt5::Core)
set_target_properties(strevo_play PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})

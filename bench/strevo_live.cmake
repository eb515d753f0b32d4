# A live stream whose groups pass what is kept for a stall (32 MiB) beside the same content with a
# key frame every 50 pictures, fed in real time: the longest gap between pictures, CPU, peak memory
# and how long Stop with CloseStream take past 32 MiB and while an end's pictures are brought.
add_executable(strevo_live ${CMAKE_CURRENT_SOURCE_DIR}/strevo_live/main.cpp)
target_link_libraries(strevo_live PRIVATE Strevo StrevoTestMedia TarvikFrameWriter Qt5::Core)
set_target_properties(strevo_live PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})
